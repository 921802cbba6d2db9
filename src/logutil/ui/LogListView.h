// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QPersistentModelIndex>

namespace vantrel {

// The view of lstLog: a list of rows of one size, the first row's as the delegate
// gives it, each as wide as that or the viewport. Every place follows from the row's
// number, so a list of millions of rows lays out and keeps nothing per row (a plain
// QListView keeps two numbers a row and walks every row to lay them out). The
// vertical scroll bar counts rows (its value is the top row), which keeps the sums
// of pixels in range however long the list grows; the horizontal one counts pixels.
// It stays a QListView for everything else: the options its rows are drawn with,
// its wheel, and what it tells accessibility tools (a list of rows). Every function
// of QListView that would reach its own layout is replaced here.
//
// Typing letters goes to the row that begins with them, as in any list, but looked
// for in the stored bytes rather than through the texts of a few million rows.
//
// The list has no current row until the user or a search makes one: getting the
// keyboard focus does not make the first row current, as a QListView's would (a
// search starts after the current row when that row is the top one).
//
// LogListView.cpp places, scrolls, selects and draws the rows; LogListViewChanges.cpp
// follows the changes of the model, the font and the style, and tells them.
class LogListView : public QListView
{
    Q_OBJECT
public:
    explicit LogListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    void doItemsLayout() override;
    void reset() override;

    // The size every row takes (its width before the viewport widens it).
    QSize rowSize() const;
    // The rows that fit whole in the viewport, at least one.
    int rowsPerPage() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QSize viewportSizeHint() const override;

private:
    int rowCount() const;
    bool isRowIndex(const QModelIndex& index) const;
    // The row under the viewport's y, counted past either end (below 0 or from rowCount() on).
    qint64 rowAtY(int y) const;
    // The row's top in the viewport, held within int's range for rows far away.
    int rowTop(int row) const;
    int rowWidth() const;
    void rowsChanged(int first);

    mutable QSize m_rowSize; // measured when first asked for after a change
    QPersistentModelIndex m_hover;
    QMetaObject::Connection m_rowsRemoved;
    QString m_typed;
    QElapsedTimer m_typedClock;
};

} // namespace vantrel
