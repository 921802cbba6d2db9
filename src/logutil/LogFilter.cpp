// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogFilter.h"

#include "logutil/LogReader.h"

#include <algorithm>

namespace vantrel {

QByteArray ShownLines::rawText(qsizetype row) const
{
    QByteArray text;
    rawTextInto(row, text);
    return text;
}

QString ShownLines::text(qsizetype row) const { return DecodeCp1252(rawText(row)); }

void ShownLines::rawTextInto(qsizetype row, QByteArray& out) const
{
    out.clear();
    const quint32 line = lines[static_cast<size_t>(row)];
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
    LowerAscii(needle);
    const auto sameLetter = [](char fromLine, char fromNeedle) {
        return (fromLine >= 'A' && fromLine <= 'Z' ? char(fromLine - 'A' + 'a') : fromLine) == fromNeedle;
    };
    QByteArray row;
    for (qsizetype r = start; r < shown.size(); ++r) {
        QByteArrayView haystack;
        if (shown.tagWidth > 0) {
            shown.rawTextInto(r, row); // a match may begin in the tag
            haystack = row;
        } else {
            haystack = shown.log->rawText(shown.lines[static_cast<size_t>(r)]);
        }
        if (std::search(haystack.begin(), haystack.end(), needle.cbegin(), needle.cend(), sameLetter) != haystack.end())
            return r;
    }
    return -1;
}

quint16 BuildTypeMask(const std::array<bool, kFilterCheckBoxCount>& checked)
{
    quint16 mask = 0;
    for (int i = 0; i < kFilterCheckBoxCount; ++i)
        if (checked[static_cast<size_t>(i)])
            mask |= FilterCheckBoxes()[static_cast<size_t>(i)].type;
    return mask;
}

int LineTagWidth(qsizetype storedLines) { return static_cast<int>(QByteArray::number(storedLines).size()); }

QByteArray LineTag(qsizetype line, int width)
{
    QByteArray number = QByteArray::number(line + 1);
    if (number.size() < width)
        number.prepend(QByteArray(width - number.size(), '0'));
    return '{' + number + "} ";
}

QString LogLinesText(qsizetype count) { return QStringLiteral("Log Lines =  ") + QString::number(count); }

std::vector<quint32> ApplyFilter(const StoredLog& log, quint16 typeMask, const std::vector<quint16>& include,
                                 const std::vector<quint16>& exclude, LogProgressSink* progress)
{
    const qsizetype count = log.size();
    if (progress) {
        progress->showProgress(QStringLiteral("Applying Filter..."));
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

    std::vector<quint32> shown;
    constexpr qsizetype progressStep = 1 << 16;
    for (qsizetype n = 0; n < count; ++n) {
        const quint16 type = log.type(n);
        if ((type & ~typeMask) == 0) {
            const quint16 player = log.player(n);
            bool show = nobodyExcluded || player == 0;
            if (!show)
                show = excludeDecides ? !listed[player] : listed[player];
            if (show)
                shown.push_back(static_cast<quint32>(n));
        }
        if (progress && (n % progressStep == 0 || n == count - 1))
            progress->setProgressValue(n);
    }
    if (progress)
        progress->hideProgress();
    return shown;
}

} // namespace vantrel
