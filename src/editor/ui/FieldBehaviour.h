// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/FieldRules.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QKeyEvent;

namespace vantrel {

struct AppContext;
struct frmMainControls;
class FileCommands;
class frmMain;

// The behaviour of the editor window's fields between loading and saving: the
// profile-modified flag, drop-down on focus and Tab out of an open list, Show
// Password, the wave message rows, the proxy fields, the zone display and its live
// preview, the ignore list (Delete removes too), the spinners' growing steps, the chat
// name rule and the transfer button.
class FieldBehaviour : public QObject
{
    Q_OBJECT
public:
    FieldBehaviour(frmMain& window, AppContext& context, FileCommands& files);

    // After FillWindow: the flag ends set, the proxy fields follow their box.
    void windowFilled();

    // "Transfer Profile And Run Subspace": the save prompt, then the window into the
    // profile, then transferRequested(), on which the window asks for the launch.
    void TransferAndRun();
    void BrowseWave(int row);
    void PlayWave(int row);
    void AddIgnoreEntry();
    void RemoveIgnoreEntries();

signals:
    // The profile holds what the window shows and may go to the game.
    void transferRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const frmMainControls& controls() const;
    void markModified();
    void connectModifiedFlag();
    void connectDropDowns();
    void connectPassword();
    void connectWaves();
    void connectProxy();
    void connectZone();
    void connectIgnoreList();
    void connectSpinners();
    void connectChatName();
    void connectTransfer();
    void updateProxyAvailability();
    void showZone(int position);
    void showChosenZone();
    bool isDropDown(const QObject* watched) const;
    // The drop-down whose list the object is, if it is one of the three lists.
    QComboBox* dropDownOfList(const QObject* watched) const;
    void leaveOpenList(QComboBox& combo, const QKeyEvent& key);

    frmMain& m_window;
    AppContext& m_context;
    FileCommands& m_files;
    SpinnerSteps m_steps;
    int m_previewPosition = 0;
    QPointer<QWidget> m_zonePopup; // the drop-down list's window of cmbZone
};

} // namespace vantrel
