// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

// Plays a wave file without waiting for it; a missing file plays nothing.
class SoundService
{
public:
    virtual ~SoundService() = default;
    virtual void playWave(const QString& path) = 0;
};

// Opens a web address or a local document in the desktop's viewer.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not open it.
    virtual bool open(const QString& address) = 0;
};

} // namespace vantrel
