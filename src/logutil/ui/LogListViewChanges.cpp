// SPDX-License-Identifier: GPL-3.0-or-later
// How the view of lstLog follows the changes of its model, its font and its style,
// and what it tells accessibility tools of them: a list of rows, told without
// making an index of every row.
#include "logutil/ui/LogListView.h"

#include <QAccessible>
#include <QEvent>
#include <QItemSelectionModel>

namespace vantrel {

void LogListView::setModel(QAbstractItemModel* model)
{
    disconnect(m_rowsRemoved);
    QListView::setModel(model);
    m_rowSize = QSize();
    if (model)
        m_rowsRemoved =
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int) {
                if (parent == rootIndex())
                    rowsChanged(first);
            });
}

bool LogListView::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_rowSize = QSize(); // the rows take the new height
    return QListView::event(event);
}

void LogListView::doItemsLayout()
{
    // The list's own layout would walk every row: there is none to make here.
    m_rowSize = QSize();
    QAbstractItemView::doItemsLayout();
}

void LogListView::reset()
{
    QListView::reset();
    rowsChanged(0);
}

void LogListView::rowsChanged(int first)
{
    if (first == 0)
        m_rowSize = QSize();
    updateGeometries();
    viewport()->update();
}

void LogListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent == rootIndex())
        rowsChanged(start);
}

void LogListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (topLeft.isValid() && topLeft.row() == 0 && topLeft.parent() == rootIndex()) {
        m_rowSize = QSize();
        updateGeometries();
    }
    if (topLeft == bottomRight) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // The rows in sight are drawn again; the others are made when they come into it.
    viewport()->update();
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::DataChanged);
        changed.setFirstRow(topLeft.row());
        changed.setFirstColumn(topLeft.column());
        changed.setLastRow(bottomRight.row());
        changed.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&changed);
    }
#endif
}

void LogListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        focused.setChild(current.row());
        QAccessible::updateAccessibility(&focused);
    }
#endif
    QAbstractItemView::currentChanged(current, previous);
}

void LogListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
#if QT_CONFIG(accessibility)
    // The first row of each, as a list tells it, without making an index of every row.
    if (QAccessible::isActive()) {
        const auto tell = [this](const QItemSelection& rows, QAccessible::Event what) {
            if (rows.isEmpty() || !rows.first().isValid())
                return;
            QAccessibleEvent event(this, what);
            event.setChild(rows.first().top());
            QAccessible::updateAccessibility(&event);
        };
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
#endif
    QAbstractItemView::selectionChanged(selected, deselected);
}

} // namespace vantrel
