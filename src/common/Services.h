// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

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
    // Hands the address to the desktop without waiting for its viewer. False when the
    // desktop could not take it at all; a failure it tells only afterwards goes to
    // failedLater, on the program's thread, while the program has gone on.
    virtual bool open(const QString& address, std::function<void()> failedLater = {}) = 0;
};

} // namespace vantrel
