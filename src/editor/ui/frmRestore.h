// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameBackups.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vantrel {

struct AppContext;

// "Restore Game Settings": the backups that every transfer makes of the game's
// settings, newest first, with their time, the profile that replaced them and the
// pilot. Restore closes, and the editor transfers the chosen one into the game
// (which is backed up first, so the restore can be undone); Open closes, and the
// editor opens the chosen one like any profile. Both act once the dialog has gone:
// a launch is never asked for while a dialog waits for an answer.
class frmRestore : public QDialog
{
    Q_OBJECT
public:
    frmRestore(AppContext& context, QWidget* owner);

    // The backups as listed, newest first.
    const std::vector<GameBackup>& backups() const { return m_backups; }
    // Selects the backup in that place of the list.
    void choose(int index);

    // Restore and Open.
    void RestoreChosen();
    void OpenChosen();

    // After exec(): the backup to restore, and the one to open.
    std::optional<GameBackup> chosenToRestore() const { return m_toRestore; }
    std::optional<QString> chosenToOpen() const { return m_toOpen; }

private:
    void fillList();
    const GameBackup* chosen() const;
    void choiceChanged();

    AppContext& m_context;
    std::vector<GameBackup> m_backups;
    QLabel* m_label = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_open = nullptr;
    std::optional<GameBackup> m_toRestore;
    std::optional<QString> m_toOpen;
};

} // namespace vantrel
