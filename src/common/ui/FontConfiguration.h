// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace vantrel {

// Reads the desktop's font configuration on a thread of its own while the
// application object connects to the display. Qt reads it when a window first
// measures its text, and on a desktop with many configuration files that reading
// is the largest single piece of a start. Where Qt does not take its fonts from
// fontconfig, there is nothing to read and no thread.
class FontConfigurationLoad
{
public:
    // Made before the application object: the load starts at once.
    FontConfigurationLoad();
    // Waits for the load if it is still running.
    ~FontConfigurationLoad();

    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Returns once the configuration is read; called before the first window.
    void wait();

private:
    std::thread m_thread;
};

} // namespace vantrel
