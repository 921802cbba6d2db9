// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogTypes.h"
#include "logutil/StoredLog.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vantrel {

class LogProgressSink;

// The lines the log window shows: numbers of stored lines (so an exclusion never
// renumbers anything) over the log they came from, and the width of their
// line-number tags (0 when tags are off). The shown texts are made on demand.
struct ShownLines
{
    std::shared_ptr<const StoredLog> log;
    std::vector<quint32> lines;
    int tagWidth = 0;

    qsizetype size() const { return static_cast<qsizetype>(lines.size()); }
    // The tag followed by the line's text, in the file's bytes and decoded.
    QByteArray rawText(qsizetype row) const;
    QString text(qsizetype row) const;
    // rawText into a buffer that keeps its room from row to row.
    void rawTextInto(qsizetype row, QByteArray& out) const;
};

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

// Digits of the number of stored lines: the width of the line-number tags.
int LineTagWidth(qsizetype storedLines);
// "{", the line's position counted from 1 with leading zeros to the width, "} ".
QByteArray LineTag(qsizetype line, int width);

// "Log Lines = " and the count written with a leading blank.
QString LogLinesText(qsizetype count);

} // namespace vantrel
