// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogTypes.h"
#include "logutil/StoredLog.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <vector>

namespace vantrel {

class LogProgressSink;

// Stored lines picked in ascending order, one bit per stored line: the shown lines
// of a log of a million lines in an eighth of a megabyte instead of four.
class PickedLines
{
public:
    // `line` is greater than every line picked before.
    void add(quint32 line);
    // Drops the line picked last.
    void removeLast();
    qsizetype count() const { return m_count; }
    // The `index`-th picked line, counted from 0 (index below count()).
    quint32 at(qsizetype index) const;
    // Calls take(index, line) for the picked lines from `index` on, in order, until
    // it returns true.
    template <typename Take>
    void forEachFrom(qsizetype index, Take&& take) const;

private:
    void removeLastWord();

    static constexpr size_t kBlockWords = 8;
    std::vector<quint64> m_bits;
    std::vector<quint32> m_before; // lines picked before each block of kBlockWords words
    qsizetype m_count = 0;
};

// The lines the log window shows: numbers of stored lines (so an exclusion never
// renumbers anything) over the log they came from, and the width of their
// line-number tags (0 when tags are off). The shown texts are made on demand.
struct ShownLines
{
    std::shared_ptr<const StoredLog> log;
    std::vector<quint32> lines;
    int tagWidth = 0;
    // The first rows are the lines picked here, which cost a bit per stored line
    // rather than a number per row; the rows of `lines` follow them.
    PickedLines picked = {};

    qsizetype size() const { return picked.count() + static_cast<qsizetype>(lines.size()); }
    // The number of the stored line shown in the row.
    quint32 line(qsizetype row) const
    {
        return row < picked.count() ? picked.at(row) : lines[static_cast<size_t>(row - picked.count())];
    }
    // Calls take(row, line) for the rows from `row` on, in order, until it returns true.
    template <typename Take>
    void forEachFrom(qsizetype row, Take&& take) const
    {
        bool stopped = false;
        picked.forEachFrom(row, [&](qsizetype index, quint32 number) { return stopped = take(index, number); });
        const qsizetype first = picked.count();
        for (qsizetype r = std::max(row, first); !stopped && r < size(); ++r)
            stopped = take(r, lines[static_cast<size_t>(r - first)]);
    }
    // Adds rows at the end.
    void append(const std::vector<quint32>& more);
    // Drops the rows at the end that show stored lines from `first` on.
    void removeLinesFrom(quint32 first);
    // Drops the rows marked true.
    void removeMarked(const std::vector<bool>& marked);
    // The tag followed by the line's text, in the file's bytes and decoded.
    QByteArray rawText(qsizetype row) const;
    QString text(qsizetype row) const;
    // rawText into a buffer that keeps its room from row to row.
    void rawTextInto(qsizetype row, QByteArray& out) const { rawLineInto(line(row), out); }
    // The same for the stored line with this number.
    void rawLineInto(quint32 line, QByteArray& out) const;
};

template <typename Take>
void PickedLines::forEachFrom(qsizetype index, Take&& take) const
{
    if (index >= m_count)
        return;
    index = std::max<qsizetype>(0, index);
    const quint32 first = at(index);
    size_t word = first / 64;
    quint64 bits = m_bits[word] & (~quint64(0) << (first % 64));
    for (;;) {
        while (bits != 0) {
            const quint32 line = static_cast<quint32>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
            if (take(index, line))
                return;
            if (++index == m_count)
                return;
            bits &= bits - 1;
        }
        if (++word == m_bits.size())
            return;
        bits = m_bits[word];
    }
}

// The first row from `start` on whose shown text contains `text`, compared without
// regard to letter case; -1 when there is none. An empty text is in every row.
qsizetype FindShownLine(const ShownLines& shown, const QString& text, qsizetype start);

// The type mask of the checked boxes (in the order of FilterCheckBoxes()).
quint16 BuildTypeMask(const std::array<bool, kFilterCheckBoxCount>& checked);

// The numbers of the stored lines that pass: a line shows when every bit of its type
// is in the mask and its player is not excluded. The player lists are the numbers of
// the include and exclude lists; the shorter one decides (the include list when both
// are as long), which gives the same lines while every player is in exactly one.
std::vector<quint32> ApplyFilter(const StoredLog& log, quint16 typeMask, const std::vector<quint16>& include,
                                 const std::vector<quint16>& exclude, LogProgressSink* progress);

// The lines that pass as ApplyFilter decides them, picked, shown over `log` with
// tags of `tagWidth`.
ShownLines FilterShownLines(std::shared_ptr<const StoredLog> log, quint16 typeMask, const std::vector<quint16>& include,
                            const std::vector<quint16>& exclude, LogProgressSink* progress, int tagWidth);

// Digits of the number of stored lines: the width of the line-number tags.
int LineTagWidth(qsizetype storedLines);
// "{", the line's position counted from 1 with leading zeros to the width, "} ".
QByteArray LineTag(qsizetype line, int width);

// "Log Lines = " and the count written with a leading blank.
QString LogLinesText(qsizetype count);

} // namespace vantrel
