// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/QtServices.h"

#include <QDir>
#include <QFileInfo>

// windows.h first: mmsystem.h relies on its types.
#include <windows.h>

#include <mmsystem.h>

namespace vantrel {

// PlaySound needs no state of ours: a new sound stops the one still playing.
class QtSoundService::Player
{};

QtSoundService::QtSoundService() = default;
QtSoundService::~QtSoundService() = default;

void QtSoundService::playWave(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'<') || !QFileInfo(path).isFile())
        return;
    // Asynchronous, so the window goes on at once; no default beep for a file the
    // system cannot play.
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

} // namespace vantrel
