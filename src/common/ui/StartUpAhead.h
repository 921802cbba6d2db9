// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace vantrel {

// What a start would otherwise wait for on its one thread before the first window,
// done on threads of their own while the program sets itself up. Each is only begun
// early: the toolkit does the same later, and finds it done or waits for the rest.
// Each waits for its thread when it goes.

// Reads the desktop's font configuration while the application object connects to
// the display. Qt reads it when a window first measures its text, and on a desktop
// with many configuration files that reading is the largest single piece of a
// start. Where Qt does not take its fonts from fontconfig, there is nothing to read.
class FontConfigurationLoad
{
public:
    // Made before the application object: the load starts at once.
    FontConfigurationLoad();

    // Returns once the configuration is read; called before the first window.
    void wait();

private:
    std::jthread m_thread;
};

// Connects to the desktop's session bus. The first label Qt makes starts its
// screen-reader bridge, and that waits for this connection on the spot (where no bus
// is running, for a bus launcher tried along the whole PATH). Only on the platforms
// whose bridge goes through the bus.
class SessionBusConnect
{
public:
    // Made after the application object, which the connection needs, so that it
    // is gone, and its thread done, before the application object ends.
    SessionBusConnect();

private:
    std::jthread m_thread;
};

} // namespace vantrel
