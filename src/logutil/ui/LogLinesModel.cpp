// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogLinesModel.h"

namespace vantrel {

int LogLinesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(std::min<qsizetype>(m_shown.size(), std::numeric_limits<int>::max()));
}

QVariant LogLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_shown.text(index.row());
    return {};
}

void LogLinesModel::setShown(ShownLines shown)
{
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

void LogLinesModel::clear() { setShown(ShownLines{}); }

void LogLinesModel::removeMarkedRows(const std::vector<bool>& marked)
{
    beginResetModel();
    std::vector<quint32> kept;
    kept.reserve(m_shown.lines.size());
    for (size_t row = 0; row < m_shown.lines.size(); ++row)
        if (row >= marked.size() || !marked[row])
            kept.push_back(m_shown.lines[row]);
    m_shown.lines = std::move(kept);
    endResetModel();
}

QSize WideRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    hint.setWidth(std::max(hint.width(), m_minimumWidth));
    return hint;
}

} // namespace vantrel
