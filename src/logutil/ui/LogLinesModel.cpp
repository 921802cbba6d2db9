// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogLinesModel.h"

#include <algorithm>
#include <limits>

namespace vantrel {

int LogLinesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The model counts rows in int while the shown lines are counted in qsizetype, so the count is
    // capped instead of wrapping to a negative number.
    return static_cast<int>(std::min<qsizetype>(m_shown.size(), std::numeric_limits<int>::max()));
}

QModelIndex LogLinesModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0 || parent.isValid() || row >= m_shown.size())
        return {};
    return createIndex(row, 0);
}

QVariant LogLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    if (role != Qt::DisplayRole)
        return {};
    // Row and line number differ as soon as the filter leaves lines out; the tag and the text both
    // go by the stored line.
    const quint32 line = m_shown.line(index.row());
    const QByteArray tag = m_shown.tagWidth > 0 ? LineTag(line, m_shown.tagWidth) : QByteArray();
    const QByteArrayView raw = m_shown.log->rawText(line);
    // The limit includes the tag: with a limit of 100 and a tag of 8, the first 92 bytes of the
    // line are shown. In this code page a byte is one character, so cutting before decoding is
    // exact.
    const qsizetype room = std::max<qsizetype>(0, m_displayLimit - tag.size());
    return DecodeCp1252(tag) + DecodeCp1252(raw.first(std::min(raw.size(), room)));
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
    // Marked rows can lie anywhere, so a single reset stands in for a removal notice for each run
    // of them.
    beginResetModel();
    m_shown.removeMarked(marked);
    endResetModel();
}

void LogLinesModel::appendLines(const std::vector<quint32>& lines, int tagWidth)
{
    const bool retagged = tagWidth != m_shown.tagWidth;
    m_shown.tagWidth = tagWidth;
    // A new width changes the text of the rows already there. This comes before the check for
    // empty input, because the stored log can grow by lines the filter holds back.
    if (retagged && m_shown.size() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
    if (lines.empty())
        return;
    const int first = rowCount();
    // The last row is inclusive: 3 lines added to 10 rows are announced as rows 10 to 12.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(lines.size()) - 1);
    m_shown.append(lines);
    endInsertRows();
}

void LogLinesModel::removeLinesFrom(quint32 first)
{
    int kept = rowCount();
    while (kept > 0 && m_shown.line(kept - 1) >= first)
        --kept;
    if (kept == rowCount())
        return;
    beginRemoveRows(QModelIndex(), kept, rowCount() - 1);
    m_shown.removeLinesFrom(first);
    endRemoveRows();
}

void LogLinesModel::setDisplayLimit(int characters)
{
    characters = std::max(1, characters);
    if (characters == m_displayLimit)
        return;
    m_displayLimit = characters;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithFolded(QByteArrayView text, QByteArrayView lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (qsizetype i = 0; i < lowerPrefix.size(); ++i)
        if (LowerAscii(text[i]) != lowerPrefix[i])
            return false;
    return true;
}

} // namespace

// Returns the matching row or -1. A start outside the rows counts as 0.
qsizetype LogLinesModel::rowStartingWith(const QString& prefix, qsizetype start) const
{
    const qsizetype rows = m_shown.size();
    if (rows == 0 || prefix.isEmpty())
        return -1;
    start = start >= 0 && start < rows ? start : 0;
    // A plain ASCII prefix is compared byte by byte without decoding each line; any other prefix
    // needs the decoded text.
    const bool ascii = std::all_of(prefix.begin(), prefix.end(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray lowerPrefix = prefix.toLatin1();
    for (char& c : lowerPrefix)
        c = LowerAscii(c);
    QByteArray withTag;
    qsizetype found = -1;
    const auto startsWith = [&](qsizetype row, quint32 line) {
        QByteArrayView text;
        if (m_shown.tagWidth > 0) {
            // With line tags on, the prefix is matched against the tag and text together, as the
            // row shows them.
            m_shown.rawLineInto(line, withTag);
            text = withTag;
        } else {
            text = m_shown.log->rawText(line);
        }
        if (!(ascii
                  ? StartsWithFolded(text, lowerPrefix)
                  : DecodeCp1252(text.first(std::min(text.size(), prefix.size()))).compare(prefix, Qt::CaseInsensitive)
                        == 0))
            return false;
        found = row;
        return true;
    };
    // From the start row to the end, then round from the top.
    m_shown.forEachFrom(start, startsWith);
    if (found < 0)
        m_shown.forEachFrom(0, [&](qsizetype row, quint32 line) { return row >= start || startsWith(row, line); });
    return found;
}

QSize WideRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // Only the width is raised to the minimum; the height stays as the base class gives it.
    hint.setWidth(std::max(hint.width(), m_minimumWidth));
    return hint;
}

} // namespace vantrel
