// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogFilter.h"

#include "logutil/LogReader.h"

#include <QCoreApplication>

#include <algorithm>

namespace vantrel {

// Decides which stored lines of a log are shown, then searches, edits and renders the resulting
// rows. FilterLines walks the log once and hands each passing line to a callback, which fills
// either a vector of numbers or the bitmap of a PickedLines. A ShownLines keeps its picked rows
// first and its plain numbers after them, and the editing methods preserve that order. Texts are
// not stored: rawLineInto builds them from the log.
QByteArray ShownLines::rawText(qsizetype row) const
{
    QByteArray text;
    rawTextInto(row, text);
    return text;
}

QString ShownLines::text(qsizetype row) const { return DecodeCp1252(rawText(row)); }

void PickedLines::add(quint32 line)
{
    const size_t word = line / 64;
    while (m_bits.size() <= word) {
        if (m_bits.size() % kBlockWords == 0)
            m_before.push_back(static_cast<quint32>(m_count));
        m_bits.push_back(0);
    }
    m_bits[word] |= quint64(1) << (line % 64);
    ++m_count;
}

void PickedLines::removeLast()
{
    if (m_count == 0)
        return;
    while (m_bits.back() == 0)
        removeLastWord();
    quint64& last = m_bits.back();
    // Clears the highest set bit: with bits 3 and 40 set there are 23 leading zeros, and 63 - 23
    // is 40.
    last &= ~(quint64(1) << (63 - std::countl_zero(last)));
    --m_count;
    // Empty words are trimmed so that the last word holds the highest pick, where the next removal
    // looks for it.
    while (!m_bits.empty() && m_bits.back() == 0)
        removeLastWord();
}

void PickedLines::removeLastWord()
{
    m_bits.pop_back();
    if (m_bits.size() % kBlockWords == 0)
        m_before.pop_back(); // the block it began is gone
}

quint32 PickedLines::at(qsizetype index) const
{
    // The last block with fewer lines picked before it than `index` + 1 holds it.
    const auto after = std::upper_bound(m_before.begin(), m_before.end(), static_cast<quint32>(index));
    // With counts 0, 5, 5, 9 and index 5, the search stops at the 9 and block 2 is taken, which
    // passes over the empty block 1.
    const size_t block = static_cast<size_t>(after - m_before.begin()) - 1;
    qsizetype left = index - m_before[block];
    // The loop has no end test; it relies on index being below count().
    for (size_t word = block * kBlockWords;; ++word) {
        quint64 bits = m_bits[word];
        const int here = std::popcount(bits);
        if (left < here) {
            // Each step drops the lowest set bit: with bits 3, 10 and 40 and left at 2, bits 3 and
            // 10 go and 40 is the answer.
            for (; left > 0; --left)
                bits &= bits - 1;
            return static_cast<quint32>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        }
        left -= here;
    }
}

void ShownLines::append(const std::vector<quint32>& more)
{
    // Once `lines` has an entry, new rows must go there too, or they would land ahead of it. While
    // it is empty, the numbers have to ascend beyond the last pick, as PickedLines::add requires.
    for (const quint32 number : more) {
        if (lines.empty())
            picked.add(number);
        else
            lines.push_back(number);
    }
}

void ShownLines::removeLinesFrom(quint32 first)
{
    // Stops at the first smaller number from the end, so it counts on the rows being in ascending
    // order.
    while (size() > 0 && line(size() - 1) >= first) {
        if (lines.empty())
            picked.removeLast();
        else
            lines.pop_back();
    }
}

void ShownLines::removeMarked(const std::vector<bool>& marked)
{
    // The kept rows are collected aside because the walk is still reading `picked` and `lines`.
    PickedLines keptPicked;
    std::vector<quint32> kept;
    forEachFrom(0, [&](qsizetype row, quint32 number) {
        // Rows past the end of `marked` are kept; returning false merely keeps the walk going.
        if (static_cast<size_t>(row) < marked.size() && marked[static_cast<size_t>(row)])
            return false;
        if (row < picked.count())
            keptPicked.add(number);
        else
            kept.push_back(number);
        return false;
    });
    picked = std::move(keptPicked);
    lines = std::move(kept);
}

void ShownLines::rawLineInto(quint32 line, QByteArray& out) const
{
    out.clear();
    if (tagWidth > 0) {
        char digits[24];
        int count = 0;
        for (quint64 n = quint64(line) + 1; n > 0; n /= 10)
            digits[count++] = char('0' + n % 10);
        out.append('{');
        for (int pad = count; pad < tagWidth; ++pad)
            out.append('0');
        while (count > 0)
            out.append(digits[--count]);
        out.append("} ");
    }
    out.append(log->rawText(line));
}

namespace {
bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

void LowerAscii(QByteArray& bytes)
{
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}
} // namespace

qsizetype FindShownLine(const ShownLines& shown, const QString& text, qsizetype start)
{
    start = std::max<qsizetype>(0, start);
    if (text.isEmpty())
        return start < shown.size() ? start : -1;
    if (!IsAscii(text)) {
        for (qsizetype row = start; row < shown.size(); ++row)
            if (shown.text(row).contains(text, Qt::CaseInsensitive))
                return row;
        return -1;
    }
    // No character of the Windows-1252 set outside ASCII folds to an ASCII letter,
    // so an ASCII text can be looked for in the bytes, both sides in lower case.
    QByteArray needle = text.toLatin1();
    // Lowered once here, since sameLetter folds only the line's side.
    LowerAscii(needle);
    const auto sameLetter = [](char fromLine, char fromNeedle) {
        return (fromLine >= 'A' && fromLine <= 'Z' ? char(fromLine - 'A' + 'a') : fromLine) == fromNeedle;
    };
    QByteArray row;
    qsizetype found = -1;
    shown.forEachFrom(start, [&](qsizetype r, quint32 line) {
        QByteArrayView haystack;
        if (shown.tagWidth > 0) {
            shown.rawLineInto(line, row); // a match may begin in the tag
            haystack = row;
        } else {
            haystack = shown.log->rawText(line);
        }
        if (std::search(haystack.begin(), haystack.end(), needle.cbegin(), needle.cend(), sameLetter) == haystack.end())
            return false;
        found = r;
        return true;
    });
    return found;
}

quint16 BuildTypeMask(const std::array<bool, kFilterCheckBoxCount>& checked)
{
    quint16 mask = 0;
    for (int i = 0; i < kFilterCheckBoxCount; ++i)
        if (checked[static_cast<size_t>(i)])
            mask |= FilterCheckBoxes()[static_cast<size_t>(i)].type;
    return mask;
}

// Tags count from 1, so the last one equals the number of lines and fits: 1000 lines need 4
// digits.
int LineTagWidth(qsizetype storedLines) { return static_cast<int>(QByteArray::number(storedLines).size()); }

QByteArray LineTag(qsizetype line, int width)
{
    // Gives the same form as rawLineInto; a number longer than the width is written in full.
    QByteArray number = QByteArray::number(line + 1);
    if (number.size() < width)
        number.prepend(QByteArray(width - number.size(), '0'));
    return '{' + number + "} ";
}

QString LogLinesText(qsizetype count) { return QCoreApplication::translate("LogFilter", "Log Lines =  %1").arg(count); }

namespace {
// Calls pick(line) for each stored line that passes.
template <typename Pick>
void FilterLines(const StoredLog& log, quint16 typeMask, const std::vector<quint16>& include,
                 const std::vector<quint16>& exclude, LogProgressSink* progress, Pick&& pick)
{
    const qsizetype count = log.size();
    if (progress) {
        progress->showProgress(QCoreApplication::translate("LogFilter", "Applying Filter..."));
        // The range is at least 1 even for a log of no lines or one.
        progress->setProgressRange(std::max<qsizetype>(1, count - 1));
    }

    // The shorter list decides; a table by player number answers for it at once.
    const bool excludeDecides = include.size() > exclude.size();
    const std::vector<quint16>& deciding = excludeDecides ? exclude : include;
    std::vector<bool> listed(kMaxPlayerNumber + 1, false);
    for (const quint16 number : deciding)
        if (number <= kMaxPlayerNumber)
            listed[number] = true;
    const bool nobodyExcluded = exclude.empty();

    constexpr qsizetype progressStep = 1 << 16;
    for (qsizetype n = 0; n < count; ++n) {
        const quint16 type = log.type(n);
        // One bit outside the mask is enough to hide a line: type 6 under mask 4 leaves 2. A type
        // of 0 passes under every mask.
        if ((type & ~typeMask) == 0) {
            const quint16 player = log.player(n);
            // Lines with player 0 pass whatever the lists say, and with an empty exclude list so
            // does everyone, even a player in neither list.
            bool show = nobodyExcluded || player == 0;
            if (!show)
                show = excludeDecides ? !listed[player] : listed[player];
            if (show)
                pick(static_cast<quint32>(n));
        }
        // The last line is reported too, so 100000 lines report 0, 65536 and 99999.
        if (progress && (n % progressStep == 0 || n == count - 1))
            progress->setProgressValue(n);
    }
    if (progress)
        progress->hideProgress();
}
} // namespace

std::vector<quint32> ApplyFilter(const StoredLog& log, quint16 typeMask, const std::vector<quint16>& include,
                                 const std::vector<quint16>& exclude, LogProgressSink* progress)
{
    std::vector<quint32> shown;
    FilterLines(log, typeMask, include, exclude, progress, [&shown](quint32 line) { shown.push_back(line); });
    return shown;
}

ShownLines FilterShownLines(std::shared_ptr<const StoredLog> log, quint16 typeMask, const std::vector<quint16>& include,
                            const std::vector<quint16>& exclude, LogProgressSink* progress, int tagWidth)
{
    ShownLines shown;
    FilterLines(*log, typeMask, include, exclude, progress, [&shown](quint32 line) { shown.picked.add(line); });
    // Moved only after the pass, which reads the log through this pointer.
    shown.log = std::move(log);
    shown.tagWidth = tagWidth;
    return shown;
}

} // namespace vantrel
