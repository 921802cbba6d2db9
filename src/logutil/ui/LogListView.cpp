// SPDX-License-Identifier: GPL-3.0-or-later
// The view of lstLog: where each row stands, scrolling, selecting with the mouse and
// the keys, drawing the rows in sight, and typing to a row.
#include "logutil/ui/LogListView.h"

#include "logutil/ui/LogLinesModel.h"

#include <QApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

// Far enough off the viewport that no row there is ever drawn, near enough that a
// rectangle's edges and centre stay within int.
constexpr qint64 kFarPixels = std::numeric_limits<int>::max() / 4;

// Clamped in 64 bits before the cast: rows times height can pass int's range, and a plain cast
// would wrap a far row back into sight. The bound is 536870911 either way.
int HeldPixels(qint64 pixels) { return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels)); }

// Rounds toward minus infinity, for a positive `by`. With rows of 20 pixels, y = -1 gives -1 and y
// = -21 gives -2; plain division would give 0 for -1 and take a point above the viewport for the
// top row.
qint64 FloorDivide(qint64 value, qint64 by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

} // namespace

LogListView::LogListView(QWidget* parent)
    : QListView(parent)
{
}

// Without a model the count is 0, which the callers rely on before they touch model().
int LogListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

bool LogListView::isRowIndex(const QModelIndex& index) const
{
    // The row is compared with the present count, so an index kept from before rows were removed
    // does not pass.
    return index.isValid() && index.model() == model() && index.parent() == rootIndex()
           && index.column() == modelColumn() && index.row() < rowCount();
}

QSize LogListView::rowSize() const
{
    // An invalid m_rowSize means "not measured". An empty list leaves it so and answers 0 by 0,
    // and the first row to come is then measured; that is why callers that divide by the height
    // raise it to at least 1.
    if (!m_rowSize.isValid() && rowCount() > 0) {
        // The first row's size hint, as a list of uniform items takes it.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = model()->index(0, modelColumn(), rootIndex());
        m_rowSize = itemDelegateForIndex(first)->sizeHint(option, first);
    }
    return m_rowSize.isValid() ? m_rowSize : QSize(0, 0);
}

// A viewport 205 pixels high with rows of 20 gives 10; one lower than a single row still gives 1,
// so paging keeps moving.
int LogListView::rowsPerPage() const { return std::max(1, viewport()->height() / std::max(1, rowSize().height())); }

int LogListView::rowWidth() const { return std::max(rowSize().width(), viewport()->width()); }

qint64 LogListView::rowAtY(int y) const
{
    // With the scroll bar at 100 and rows of 20 pixels, y = 45 is row 102 and y = -1 is row 99.
    // The result is not checked against the row count; callers do that.
    return verticalScrollBar()->value() + FloorDivide(y, std::max(1, rowSize().height()));
}

int LogListView::rowTop(int row) const
{
    // Widened before the multiplication: 200 million rows of 20 pixels make 4000000000, more than
    // an int holds.
    return HeldPixels((qint64(row) - verticalScrollBar()->value()) * rowSize().height());
}

QRect LogListView::visualRect(const QModelIndex& index) const
{
    if (!isRowIndex(index))
        return {};
    // The horizontal bar counts pixels, so its value shifts the row left as it stands, while the
    // top comes from the row count of the vertical bar.
    return QRect(-horizontalOffset(), rowTop(index.row()), rowWidth(), rowSize().height());
}

QModelIndex LogListView::indexAt(const QPoint& point) const
{
    const qint64 row = rowAtY(point.y());
    // Checked while still 64 bits wide, before the cast to int below.
    if (row < 0 || row >= rowCount())
        return {};
    const QModelIndex index = model()->index(static_cast<int>(row), modelColumn(), rootIndex());
    // The row was found from y alone; this rejects a point to the left or right of it.
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int LogListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int LogListView::verticalOffset() const
{
    // The base class expects pixels here, while the scroll bar holds rows, hence the product.
    return HeldPixels(qint64(verticalScrollBar()->value()) * rowSize().height());
}

bool LogListView::isIndexHidden(const QModelIndex&) const { return false; }

void LogListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!isRowIndex(index))
        return;
    // A layout still pending would leave the scroll bar with its old range, and setValue() would
    // be cut to that.
    executeDelayedItemsLayout();
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    // A row wider than the viewport is not contained even when its full height is in sight. It
    // then passes both tests below with the hint unchanged, and the switch scrolls nothing.
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    if (hint == EnsureVisible && rect.top() < area.top())
        hint = PositionAtTop;
    else if (hint == EnsureVisible && rect.bottom() > area.bottom())
        hint = PositionAtBottom;
    const int row = index.row();
    // The rows that fit whole above and with this one, at the bottom.
    const int fitting = std::clamp(area.height() / std::max(1, rect.height()), 1, row + 1);
    switch (hint) {
    case PositionAtTop: verticalScrollBar()->setValue(row); break;
    // With 10 rows fitting, row 50 puts row 41 at the top and itself last. `fitting` is at most
    // row + 1, so row 3 gives 0 and not a negative value.
    case PositionAtBottom: verticalScrollBar()->setValue(row - fitting + 1); break;
    // Half of the fitting rows go above: row 50 with 10 fitting puts row 45 at the top.
    case PositionAtCenter: verticalScrollBar()->setValue(row - fitting / 2); break;
    case EnsureVisible: break;
    }
}

QModelIndex LogListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, whichever key is pressed starts at the first row.
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    // A page moves by the rows of a page but one, so that one row stays in sight.
    const int page = std::max(1, verticalScrollBar()->pageStep() - 1);
    // 64 bits, so that adding a page near the end of a very long list cannot overflow before the
    // clamp.
    qint64 row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: row = row > 0 ? row - 1 : row; break;
    case MoveDown:
    case MoveNext: row = row + 1 < rows ? row + 1 : row; break;
    case MovePageUp: row -= page; break;
    // May pass the end; the clamp below brings it back. When all rows are in sight the page step
    // is rows + 1, so with 8 rows the page is 8 and the move from row 0 ends on row 7.
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    return model()->index(static_cast<int>(std::clamp<qint64>(row, 0, rows - 1)), modelColumn(), rootIndex());
}

void LogListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const qint64 rows = rowCount();
    // The lower and the higher edge are picked by value, so a rectangle drawn upwards selects the
    // same rows.
    qint64 top = rowAtY(std::min(rect.top(), rect.bottom()));
    qint64 bottom = rowAtY(std::max(rect.top(), rect.bottom()));
    const bool point = rect.width() == 1 && rect.height() == 1;
    // A single point is a click and is not clamped: below the last row it has to select nothing,
    // not the last row.
    if (point) {
        bottom = top;
    } else if (state() == DragSelectingState) {
        // A band dragged past either end takes the rows it covers.
        top = std::max<qint64>(top, 0);
        // Of 10 rows, a band over 3 to 14 takes 3 to 9. A band wholly below the rows ends with top
        // 12 and bottom 9, which the test below turns into no selection.
        bottom = std::min(bottom, rows - 1);
    }
    QItemSelection selection;
    if (top >= 0 && bottom < rows && top <= bottom)
        selection.select(model()->index(static_cast<int>(top), modelColumn(), rootIndex()),
                         model()->index(static_cast<int>(bottom), modelColumn(), rootIndex()));
    // An empty selection is passed on too: with a command that clears, a click beside the rows
    // drops the old selection.
    selectionModel()->select(selection, command);
}

QRegion LogListView::visualRegionForSelection(const QItemSelection& selection) const
{
    // Only the rows in sight count: a selection of a million rows is one range.
    const qint64 firstShown = verticalScrollBar()->value();
    // One row more than fits whole, for the row cut off at the bottom: from row 100 with 10
    // fitting, rows 100 to 110 count.
    const qint64 lastShown = firstShown + rowsPerPage();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // A range counts when it lies under the root and its columns include the one shown.
        if (range.parent() != rootIndex() || range.left() > modelColumn() || range.right() < modelColumn())
            continue;
        const qint64 top = std::max<qint64>(range.top(), firstShown);
        const qint64 bottom = std::min<qint64>(range.bottom(), lastShown);
        if (top > bottom)
            continue;
        const int y = rowTop(static_cast<int>(top));
        // Since top and bottom were cut to the rows in sight, this product stays small even for a
        // selection of everything.
        region += QRect(-horizontalOffset(), y, rowWidth(), static_cast<int>(bottom - top + 1) * rowSize().height());
    }
    return region;
}

void LogListView::focusInEvent(QFocusEvent* event)
{
    // Noted before the base class runs, because that call may itself set a current row. A row that
    // was current before keeps its place.
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid() && selectionModel())
        selectionModel()->clearCurrentIndex();
}

void LogListView::paintEvent(QPaintEvent* event)
{
    const int rows = rowCount();
    if (rows == 0 || rowSize().height() <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QRect area = event->rect();
    // The strip to be redrawn decides which rows are visited, so the cost follows the viewport and
    // not the length of the list.
    const qint64 first = std::max<qint64>(0, rowAtY(area.top()));
    const qint64 last = std::min<qint64>(rows - 1, rowAtY(area.bottom()));
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(static_cast<int>(row), modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // One option serves all rows, so each starts from the plain state; otherwise Selected or
        // HasFocus would carry over to the next row.
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // In a disabled view the rows keep its disabled state and the model's flags are not asked.
        if (enabled) {
            const bool itemEnabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            // The local `state` hides the view's method of that name, hence `this->`.
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        // An invalid m_hover equals no row drawn here, so the flag is cleared when the pointer is
        // elsewhere.
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

bool LogListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    // Kept for paintEvent(), which does not look up the pointer itself. A place without a row
    // gives an invalid index.
    case QEvent::HoverMove: m_hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
    case QEvent::HoverLeave:
    case QEvent::Leave: m_hover = QModelIndex(); break;
    default: break;
    }
    return QListView::viewportEvent(event);
}

void LogListView::updateGeometries()
{
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const int rows = rowCount();
    if (geometry().isEmpty() || rows <= 0 || model()->columnCount(rootIndex()) <= 0) {
        horizontal->setRange(0, 0);
        vertical->setRange(0, 0);
    } else {
        const QSize row = rowSize();
        const qint64 contentsHeight = qint64(rows) * row.height();
        const QSize room = viewport()->size();
        // With every row in sight a page is all of them; otherwise the whole rows that fit.
        const int page = contentsHeight <= room.height() ? rows + 1 : rowsPerPage();
        vertical->setSingleStep(1);
        vertical->setPageStep(page);
        // The highest value is the top row of the last page: 1000 rows with a page of 10 give 990.
        // With a page of rows + 1 the difference is -1 and is raised to 0, so the bar has nowhere
        // to go.
        vertical->setRange(0, std::max(0, rows - page));

        horizontal->setSingleStep(row.width());
        horizontal->setPageStep(room.width());
        // Where the rows would fit but for the other scroll bar, neither is shown:
        // each showing would make room for the other to go.
        const QSize most = maximumViewportSize();
        const bool verticalWanted = contentsHeight > most.height();
        // Rows 500 wide in a room of 500 by 200 need no bar at a height of 190. At a height of 300
        // the vertical bar, say 17 wide, leaves 483, and the horizontal one is wanted as well.
        const bool horizontalWanted = row.width() > most.width() - (verticalWanted ? vertical->width() : 0);
        const bool bothAsNeeded =
            verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        horizontal->setRange(0, bothAsNeeded && !horizontalWanted ? 0 : std::max(0, row.width() - room.width()));
    }
    // QListView's own version is passed over, since it would set the bars from a layout that is
    // not kept here.
    QAbstractItemView::updateGeometries();
}

void LogListView::scrollContentsBy(int dx, int dy)
{
    // dy counts rows; a jump of a page or more draws the viewport anew.
    const qint64 pixels = qint64(dy) * rowSize().height();
    if (pixels <= -viewport()->height() || pixels >= viewport()->height())
        viewport()->update();
    else
        viewport()->scroll(dx, static_cast<int>(pixels));
}

QSize LogListView::viewportSizeHint() const
{
    const QSize row = rowSize();
    // The size of all rows together, with the height held within int for long lists.
    return QSize(row.width(), HeldPixels(qint64(rowCount()) * row.height()));
}

void LogListView::keyboardSearch(const QString& search)
{
    // The search by stored lines belongs to LogLinesModel; with another model, or no text, the
    // base class decides.
    auto* lines = qobject_cast<LogLinesModel*>(model());
    if (!lines || search.isEmpty()) {
        QListView::keyboardSearch(search);
        return;
    }
    // Letters typed in quick succession make one search text, as in any list.
    const bool goingOn =
        m_typedClock.isValid() && m_typedClock.elapsed() < QApplication::keyboardInputInterval() && !m_typed.isEmpty();
    m_typed = goingOn ? m_typed + search : search;
    // Restarted with each key, so the interval runs from the last letter and not from the first.
    m_typedClock.start();
    const QModelIndex current = currentIndex();
    // A first letter moves on from the current row; more letters may keep it.
    qsizetype start = current.isValid() ? current.row() + (goingOn ? 0 : 1) : 0;
    // With row 5 current, "e" is looked for from row 6. If "r" follows in time, "er" is looked for
    // from the row just found, which stays current if it fits. When none fits, the row stays and
    // the typed text is still kept for the next letter.
    const qsizetype found = lines->rowStartingWith(m_typed, start);
    if (found < 0)
        return;
    const QModelIndex target = lines->index(static_cast<int>(found));
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

} // namespace vantrel
