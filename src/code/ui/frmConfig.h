// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace vantrel {

// "Advanced Settings Code": the small modal dialog in which the user types a code
// for all coded boxes at once. It is built afresh for every use, so it never shows
// an earlier entry; the caller decodes codeText() when exec() returns Accepted.
class frmConfig : public QDialog
{
    Q_OBJECT
public:
    explicit frmConfig(QWidget* owner);

    // The field's whole text: 14 characters, the dashes at places 5 and 10 and "_"
    // in every place not typed yet.
    QString codeText() const;

signals:
    // A key was refused; the dialog sounds the desktop's beep for it.
    void keyRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool filterKey(QKeyEvent* event);
    void fieldChanged();

    QLineEdit* m_field = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_lastAccepted;
};

} // namespace vantrel
