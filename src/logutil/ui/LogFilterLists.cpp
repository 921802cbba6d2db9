// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogFilterLists.h"

#include "common/NameOrder.h"
#include "logutil/LogEdit.h"
#include "logutil/LogFilter.h"
#include "logutil/PlayerTable.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/frmLogEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

namespace vantrel {

namespace {

// A player name carrying its number, in the order of names (letter case does not
// count; names that differ only in it keep one order).
class PlayerItem : public QListWidgetItem
{
public:
    // The sort key is made once per item, so sorting a long list compares ready keys instead of
    // collating both names at each comparison.
    PlayerItem(const QString& name, quint16 number)
        : QListWidgetItem(name)
        , m_key(NameSortKey(name))
    {
        // The number travels with the item because its row says nothing about it once the list is
        // sorted. PlayerNumber reads it back.
        setData(Qt::UserRole, int(number));
    }
    bool operator<(const QListWidgetItem& other) const override
    {
        const auto* player = dynamic_cast<const PlayerItem*>(&other);
        const int order = player ? m_key.compare(player->m_key) : CompareNames(text(), other.text());
        // Names with equal keys fall back to a plain text comparison: "Bob" and "bob" tie on the
        // key, then "Bob" comes first because 'B' has the lower code. Without this their order
        // would depend on how they were added.
        return order != 0 ? order < 0 : text() < other.text();
    }

private:
    QCollatorSortKey m_key;
};

quint16 PlayerNumber(const QListWidgetItem& item) { return static_cast<quint16>(item.data(Qt::UserRole).toInt()); }

std::vector<quint16> PlayerNumbers(const QListWidget& list)
{
    std::vector<quint16> numbers;
    numbers.reserve(static_cast<size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row)
        numbers.push_back(PlayerNumber(*list.item(row)));
    return numbers;
}

QSet<QString> FoldedNames(const QListWidget& list)
{
    QSet<QString> names;
    for (int row = 0; row < list.count(); ++row)
        names.insert(list.item(row)->text().toCaseFolded());
    return names;
}

// The player of the source list's row into the target list, which sorts him into place.
void MovePlayer(QListWidget& source, int row, QListWidget& target)
{
    // This refers to the item still in the source list, so its name and number must be copied into
    // the new item before the old one is deleted.
    const QListWidgetItem& item = *source.item(row);
    target.addItem(new PlayerItem(item.text(), PlayerNumber(item)));
    // takeItem only detaches the item and hands over its ownership, so it has to be deleted here.
    delete source.takeItem(row);
}

} // namespace

LogFilterLists::LogFilterLists(frmLogEdit& window, LogEdit& module)
    : m_window(window)
    , m_module(module)
{
    setObjectName(QStringLiteral("LogFilterLists"));
    connectControls();
}

void LogFilterLists::connectControls()
{
    const frmLogEditControls& c = m_window.controls();
    QListWidget* include = c.lstInclude;
    QListWidget* exclude = c.lstExclude;
    // Mouse presses in an item view arrive at its viewport, not at the list widget itself, so the
    // filter is installed there and eventFilter compares against the viewports.
    for (QListWidget* list : {include, exclude})
        list->viewport()->installEventFilter(this);
    connect(include, &QListWidget::itemDoubleClicked, this, [=, this] { MovePlayers(*include, *exclude); });
    connect(exclude, &QListWidget::itemDoubleClicked, this, [=, this] { MovePlayers(*exclude, *include); });
    connect(c.cmdOut, &QPushButton::clicked, this, [=, this] { MovePlayers(*include, *exclude); });
    connect(c.cmdIn, &QPushButton::clicked, this, [=, this] { MovePlayers(*exclude, *include); });
    for (QCheckBox* box : c.chkFilters) {
        // The module's mask follows each click at once, but the lines shown and the mask used for
        // appended lines change only when ApplyFilter runs.
        connect(box, &QCheckBox::clicked, this, [this, apply = c.mnuOptions_Apply] {
            BuildTypeMask();
            if (apply->isChecked())
                ApplyFilter();
        });
    }
    connect(c.cmdApplyFilter, &QPushButton::clicked, this, [this] { ApplyFilter(); });
    connect(c.mnuOptions_LineNums, &QAction::triggered, this, [this] { ApplyFilter(); });
    connect(c.mnuLogEditPopup_Delete, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(c.mnuInExPopup_All, &QAction::triggered, this, [this] { SelectAllPlayers(); });
    connect(c.mnuInExPopup_Invert, &QAction::triggered, this, [this] { InvertPlayerSelection(); });
}

void LogFilterLists::BuildTypeMask()
{
    const frmLogEditControls& c = m_window.controls();
    std::array<bool, kFilterCheckBoxCount> checked{};
    for (size_t i = 0; i < checked.size(); ++i)
        checked[i] = c.chkFilters[i]->isChecked();
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function that turns the boxes into a mask.
    m_module.typeMask = vantrel::BuildTypeMask(checked);
}

int LogFilterLists::lineTagWidth(qsizetype storedLines) const
{
    // The width comes from the number of stored lines, not of those shown, because a tag carries
    // the line's number in the stored log.
    return m_window.controls().mnuOptions_LineNums->isChecked() ? LineTagWidth(storedLines) : 0;
}

void LogFilterLists::ApplyFilter()
{
    const frmLogEditControls& c = m_window.controls();
    LogLinesModel& model = *m_window.logLines();
    model.clear();
    // Holding its own reference keeps this log alive until the filter has finished, even if the
    // module's pointer is changed meanwhile.
    const std::shared_ptr<const StoredLog> log = m_module.log;
    m_window.setBusy(true);
    // Read once and used twice, so the lines shown now and the exclusions remembered for appended
    // lines come from the same set of players.
    const std::vector<quint16> excluded = PlayerNumbers(*c.lstExclude);
    ShownLines shown = FilterShownLines(log, m_module.typeMask, PlayerNumbers(*c.lstInclude), excluded,
                                        m_window.progress(), lineTagWidth(log->size()));
    m_window.setBusy(false);
    // Lines the game appends later pass the same filter.
    m_appliedMask = m_module.typeMask;
    // Indexed by player number, hence one entry more than the highest number. With players 3 and 7
    // excluded, entries 3 and 7 are true and the rest false.
    m_appliedExcluded.assign(kMaxPlayerNumber + 1, false);
    for (const quint16 number : excluded)
        if (number <= kMaxPlayerNumber)
            m_appliedExcluded[number] = true;
    model.setShown(std::move(shown));
    m_window.setPanelText(2, LogLinesText(model.rowCount()));
}

void LogFilterLists::UpdateListLabels()
{
    const frmLogEditControls& c = m_window.controls();
    c.lblInclude->setText(tr("Include : (%1)").arg(c.lstInclude->count()));
    c.lblExclude->setText(tr("Exclude : (%1)").arg(c.lstExclude->count()));
}

void LogFilterLists::MovePlayers(QListWidget& source, QListWidget& target)
{
    // Goes from the bottom up because taking a row out moves the rows below it up by one. With
    // rows 1 and 2 selected, row 2 leaves first and row 1 is still in its place; from the top
    // down, the old row 2 would become row 1 and be skipped.
    for (int row = source.count() - 1; row >= 0; --row) {
        if (source.item(row)->isSelected())
            MovePlayer(source, row, target);
    }
    UpdateListLabels();
    if (m_window.controls().mnuOptions_Apply->isChecked())
        ApplyFilter();
}

void LogFilterLists::DeleteSelected()
{
    LogListView& list = *m_window.lstLog();
    LogLinesModel& model = *m_window.logLines();
    const int rows = model.rowCount();
    std::vector<bool> marked(static_cast<size_t>(rows), false);
    bool any = false;
    for (const QItemSelectionRange& range : list.selectionModel()->selection()) {
        // One flag per row makes the order of the selection ranges irrelevant, and the bound keeps
        // a range that reaches past the last row inside the vector.
        for (int row = range.top(); row <= range.bottom() && row < rows; ++row)
            marked[static_cast<size_t>(row)] = true;
        any = true;
    }
    if (any) {
        // Removing rows resets the model, which costs the view its scroll position, so the row at
        // the top is noted beforehand.
        const QModelIndex top = list.indexAt(QPoint(0, 0));
        const int topRow = top.isValid() ? top.row() : 0;
        model.removeMarkedRows(marked);
        // Limited to the rows that are left: if row 50 was at the top and 40 rows remain, the view
        // goes to row 39. With no rows left there is nothing to scroll to.
        if (model.rowCount() > 0)
            list.scrollTo(model.index(std::min(topRow, model.rowCount() - 1)), QAbstractItemView::PositionAtTop);
    }
    m_window.setPanelText(2, LogLinesText(model.rowCount()));
}

// The focus decides first. If neither list has it, the list last right-clicked is used, and the
// include list when there was none.
QListWidget* LogFilterLists::playerListForCommand() const
{
    const frmLogEditControls& c = m_window.controls();
    if (c.lstExclude->hasFocus())
        return c.lstExclude;
    if (c.lstInclude->hasFocus())
        return c.lstInclude;
    return m_popupList ? m_popupList.data() : c.lstInclude;
}

void LogFilterLists::SelectAllPlayers()
{
    QListWidget* list = playerListForCommand();
    const QModelIndex current = list->currentIndex();
    list->selectAll();
    // NoUpdate moves the current row without changing the selection just made.
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void LogFilterLists::InvertPlayerSelection()
{
    QListWidget* list = playerListForCommand();
    // An empty list has no first and last row from which to build the range below.
    if (list->count() == 0)
        return;
    const QModelIndex current = list->currentIndex();
    const QItemSelection all(list->model()->index(0, 0), list->model()->index(list->count() - 1, 0));
    // Toggling the whole range inverts it: of four rows with only row 1 selected, rows 0, 2 and 3
    // end up selected.
    list->selectionModel()->select(all, QItemSelectionModel::Toggle);
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void LogFilterLists::AddNewPlayers(const PlayerTable& players, qsizetype known, const QSet<QString>& excludedNames)
{
    if (players.count() <= known)
        return;
    const frmLogEditControls& c = m_window.controls();
    // Player numbers start at 1 and run without gaps, so `known` is also the highest number
    // already listed. With 3 known and 5 in the table, players 4 and 5 are added.
    for (qsizetype n = known + 1; n <= players.count(); ++n) {
        const auto number = static_cast<quint16>(n);
        const QString name = players.name(number);
        const bool out = excludedNames.contains(name.toCaseFolded());
        (out ? c.lstExclude : c.lstInclude)->addItem(new PlayerItem(name, number));
        // Marked here because no ApplyFilter follows: ShowAppendedLines passes these flags to the
        // filter for the new lines right after this call. The size check also covers the time
        // before the first ApplyFilter, when the vector is empty.
        if (out && number < m_appliedExcluded.size())
            m_appliedExcluded[number] = true;
    }
    UpdateListLabels();
}

QSet<QString> LogFilterLists::ExcludedNames() const { return FoldedNames(*m_window.controls().lstExclude); }

QSet<QString> LogFilterLists::IncludedNames() const { return FoldedNames(*m_window.controls().lstInclude); }

void LogFilterLists::ExcludePlayersNamed(const QSet<QString>& names)
{
    if (names.isEmpty())
        return;
    const frmLogEditControls& c = m_window.controls();
    // From the bottom up, as in MovePlayers, so that removing a row doesn't shift those still to
    // be looked at.
    for (int row = c.lstInclude->count() - 1; row >= 0; --row) {
        if (names.contains(c.lstInclude->item(row)->text().toCaseFolded()))
            MovePlayer(*c.lstInclude, row, *c.lstExclude);
    }
    UpdateListLabels();
}

void LogFilterLists::clearLists()
{
    const frmLogEditControls& c = m_window.controls();
    c.lstExclude->clear();
    c.lstInclude->clear();
    // The rows shown belong to the log being replaced, so they go together with its players.
    m_window.logLines()->clear();
    // Filled unsorted and sorted once at the end: tens of thousands of names would
    // otherwise each be sorted into place.
    c.lstInclude->setSortingEnabled(false);
}

void LogFilterLists::addIncludedPlayer(const QString& name, quint16 number)
{
    m_window.controls().lstInclude->addItem(new PlayerItem(name, number));
}

void LogFilterLists::playersDone()
{
    const frmLogEditControls& c = m_window.controls();
    // Ends the unsorted filling begun in clearLists. With sorting on again, players added or moved
    // here later land in name order.
    c.lstInclude->setSortingEnabled(true);
    c.lstInclude->sortItems();
    for (QListWidget* list : {c.lstInclude, c.lstExclude}) {
        list->clearSelection();
        list->selectionModel()->clearCurrentIndex();
    }
    UpdateListLabels();
}

bool LogFilterLists::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const frmLogEditControls& c = m_window.controls();
    for (QListWidget* list : {c.lstInclude, c.lstExclude}) {
        if (list->viewport() != watched)
            continue;
        // playerListForCommand asks for the focus first, so it has to be on the clicked list
        // before a pop-up command runs.
        list->setFocus(Qt::MouseFocusReason);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            break;
        // The pop-up acts on the players already selected.
        m_popupList = list;
        c.mnuInExPopup->popup(mouse->globalPosition().toPoint());
        // Swallowing the press keeps the list from changing its selection on a right click.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
