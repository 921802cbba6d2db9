// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogReader.h"

#include <QElapsedTimer>

namespace vantrel {

struct frmLogEditControls;

// The progress frame over the log list. Reading a large log takes a while: the
// frame repaints as the bar moves, and other windows keep repainting, but no user
// command runs until the work is done.
class LogProgressFrame : public LogProgressSink
{
public:
    explicit LogProgressFrame(const frmLogEditControls& controls);

    void showProgress(const QString& caption) override;
    void setProgressRange(qint64 maximum) override;
    void setProgressValue(qint64 value) override;
    void processPendingEvents() override;
    void hideProgress() override;

private:
    const frmLogEditControls& m_controls;
    qint64 m_scale = 1;
    QElapsedTimer m_clock;
};

} // namespace vantrel
