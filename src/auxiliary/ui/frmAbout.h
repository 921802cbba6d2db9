// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "auxiliary/AboutDiversion.h"
#include "auxiliary/SysInfo.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;

namespace vantrel {

struct AppContext;
class URLLink;

// The about box: picture, credits, version, legal notice, a link to the web site,
// OK and Sys Info. Behind the picture waits the fortune cookie (see AboutDiversion).
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(AppContext& context, QWidget* owner = nullptr);
    ~frmAbout() override;

    // The seams of the Sys Info button (tests replace the registry and the start).
    void setSysInfoEnvironment(SysInfoEnvironment environment) { m_sysInfo = std::move(environment); }

    const AboutDiversion& diversion() const { return m_diversion; }

    void RevealCookie();
    void NextQuote();
    void StartSysInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Places the controls from what their texts need, and sizes the box.
    void LayOut();
    int LeaveButtonHeight() const;
    void typed(const QString& text);
    void showQuote();
    void quoteClicked();

    AppContext& m_context;
    AboutDiversion m_diversion;
    SysInfoEnvironment m_sysInfo;
    bool m_placed = false;
    // The key press last counted, so a press that travels up from child to parent
    // counts once.
    const QEvent* m_lastKeyEvent = nullptr;
    quint64 m_lastKeyTimestamp = 0;
    int m_lastKey = 0;
    QPointer<QObject> m_lastKeyReceiver;

    QLabel* Image1;
    QLabel* lblDescription;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    URLLink* URLLink1;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QLabel* pctCookie;
    QLabel* lblQuote;
    QPushButton* cmdCookie;
    QTimer* tmrCookie;
};

} // namespace vantrel
