#include "logutil/LogFilter.h"

#include "logutil/LogReader.h"

#include <algorithm>

namespace vantrel {

QByteArray ShownLines::rawText(qsizetype row) const
{
    const quint32 line = lines[static_cast<size_t>(row)];
    QByteArray text;
    if (tagWidth > 0)
        text = LineTag(line, tagWidth);
    text.append(log->rawText(line));
    return text;
}

QString ShownLines::text(qsizetype row) const { return DecodeCp1252(rawText(row)); }

quint16 BuildTypeMask(const std::array<bool, FilterCheckBoxCount>& checked)
{
    quint16 mask = 0;
    for (int i = 0; i < FilterCheckBoxCount; ++i)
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
    std::vector<bool> listed(MaxPlayerNumber + 1, false);
    for (const quint16 number : deciding)
        if (number <= MaxPlayerNumber)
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
