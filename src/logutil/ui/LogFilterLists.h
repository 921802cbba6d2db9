// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogReader.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <vector>

class QListWidget;

namespace vantrel {

class LogEdit;
class PlayerTable;
class frmLogEdit;

// The filter of the log window and what it shows: the eleven message-type boxes,
// the include and exclude player lists with their buttons and pop-up menu, Apply
// Filter, Apply Filter Immediately, Display Line Numbers, and Delete Selected on the
// lines shown. The reader fills the player lists through it.
class LogFilterLists : public QObject, public LogPlayerListSink
{
    Q_OBJECT
public:
    // Connects the window's boxes, buttons, player lists and their menu items.
    LogFilterLists(frmLogEdit& window, LogEdit& module);

    // The type mask of the checked boxes into the module.
    void BuildTypeMask();
    // Shows the stored lines that pass the type mask and the player lists, and
    // remembers that filter for the lines the game appends later.
    void ApplyFilter();
    void UpdateListLabels();
    // Moves the selected players of one list to the other (applied at once when
    // Apply Filter Immediately is on).
    void MovePlayers(QListWidget& source, QListWidget& target);
    // Removes the selected lines from the view; the stored log keeps them.
    void DeleteSelected();
    // On the player list that has the focus, or was right-clicked.
    void SelectAllPlayers();
    void InvertPlayerSelection();

    // The players that appended lines brought, from number `known` + 1 on, into the
    // include list; those named in `excludedNames` (case-folded) into the exclude
    // list, excluded from the filter last applied as well.
    void AddNewPlayers(const PlayerTable& players, qsizetype known, const QSet<QString>& excludedNames);
    // The names in the exclude list and in the include list, case-folded.
    QSet<QString> ExcludedNames() const;
    QSet<QString> IncludedNames() const;
    // Moves the included players of these names (case-folded: letter case does not
    // count, as between the lines of a log) to the exclude list, without applying
    // the filter.
    void ExcludePlayersNamed(const QSet<QString>& names);
    // The filter last applied: the type mask, and by number the players excluded then.
    quint16 appliedMask() const { return m_appliedMask; }
    const std::vector<bool>& appliedExcluded() const { return m_appliedExcluded; }
    // The width of the line tags when Display Line Numbers is on, else 0.
    int lineTagWidth(qsizetype storedLines) const;

    // The player-list sink of the reader.
    void clearLists() override;
    void addIncludedPlayer(const QString& name, quint16 number) override;
    void playersDone() override;

protected:
    // Mouse-down on a player list gives it the focus; the right button shows the pop-up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    QListWidget* playerListForCommand() const;

    frmLogEdit& m_window;
    LogEdit& m_module;
    QPointer<QListWidget> m_popupList;
    quint16 m_appliedMask = 0;
    std::vector<bool> m_appliedExcluded;
};

} // namespace vantrel
