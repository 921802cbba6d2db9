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
    QVariant data(const QModelIndex& index, int role) const override;

    void setShown(ShownLines shown);
    void clear();
    // Drops the rows marked true (the view's Delete Selected); the stored log keeps them.
    void removeMarkedRows(const std::vector<bool>& marked);

    const ShownLines& shown() const { return m_shown; }
    QString text(qsizetype row) const { return m_shown.text(row); }

private:
    ShownLines m_shown;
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
