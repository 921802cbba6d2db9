// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogFilter.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <vector>

namespace vantrel {

// The rows of lstLog: the shown lines of the last filter run. The texts are made
// only for the rows the view asks for, so a list of a million lines costs one
// number per row.
class LogLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The view lays out every row through its index; this one asks no virtual
    // questions of the model to make it.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    // The row's text as drawn: at most the display limit of characters, since no more
    // can be seen in the list, however long the line is.
    QVariant data(const QModelIndex& index, int role) const override;

    void setShown(ShownLines shown);
    void clear();
    // Drops the rows marked true (the view's Delete Selected); the stored log keeps them.
    void removeMarkedRows(const std::vector<bool>& marked);
    // Adds rows at the end (lines that were appended to the stored log), with the tag
    // width the log now needs; the rows already shown take it too.
    void appendLines(const std::vector<quint32>& lines, int tagWidth);
    // Drops the rows at the end that show stored lines from `first` on (lines the
    // stored log took back).
    void removeLinesFrom(quint32 first);

    // The most characters a row hands the view.
    void setDisplayLimit(int characters);
    int displayLimit() const { return m_displayLimit; }

    const ShownLines& shown() const { return m_shown; }
    // The row's whole text (for searching, saving and the tests).
    QString text(qsizetype row) const { return m_shown.text(row); }
    // The first row from `start` on, going round past the end, whose text begins with
    // `prefix` (letter case does not count); -1 when there is none.
    qsizetype rowStartingWith(const QString& prefix, qsizetype start) const;

private:
    ShownLines m_shown;
    int m_displayLimit = 4096;
};

// Rows at least a fixed width wide, so the list scrolls sideways over long lines
// without measuring every one of them.
class WideRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    WideRowDelegate(int minimumWidth, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_minimumWidth(minimumWidth)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_minimumWidth;
};

} // namespace vantrel
