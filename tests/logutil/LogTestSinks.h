// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogReader.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

// Records what the reader and the filter would show in the log window.
class RecordingProgressSink : public LogProgressSink
{
public:
    void showProgress(const QString& caption) override
    {
        visible = true;
        captions << caption;
    }
    void setProgressRange(qint64 maximum) override
    {
        ranges << maximum;
        // The last range set is the one that later values are checked against; before any range
        // the maximum is 0.
        currentMaximum = maximum;
    }
    void setProgressValue(qint64 value) override
    {
        values << value;
        // The flag is not reset, so one stray value stays visible after later good ones. With a
        // maximum of 8, both -1 and 9 set it.
        if (value < 0 || value > currentMaximum)
            outOfRange = true;
    }
    void processPendingEvents() override { ++eventRuns; }
    void hideProgress() override { visible = false; }

    bool visible = false;
    QStringList captions;
    QList<qint64> ranges;
    QList<qint64> values;
    qint64 currentMaximum = 0;
    bool outOfRange = false;
    int eventRuns = 0;
};

class RecordingPlayerSink : public LogPlayerListSink
{
public:
    void clearLists() override
    {
        ++clears;
        // Drops the names of an earlier fill, so the list holds what was added since the last
        // clear; the two counters keep running.
        players.clear();
    }
    void addIncludedPlayer(const QString& name, quint16 number) override { players << qMakePair(name, int(number)); }
    void playersDone() override { ++done; }

    int clears = 0;
    int done = 0;
    QList<QPair<QString, int>> players;
};

} // namespace vantrel::testing
