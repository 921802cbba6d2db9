// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/StartUpAhead.h"

#include "common/StartMeasureSwitch.h"

#ifdef VANTREL_HAVE_FONTCONFIG
#include <dlfcn.h>
#endif
#ifdef VANTREL_HAVE_QT_DBUS
#include <QDBusConnection>
#include <QGuiApplication>
#endif

namespace vantrel {

FontConfigurationLoad::FontConfigurationLoad()
{
#ifdef VANTREL_HAVE_FONTCONFIG
    if (StartMeasureOff("fontthread"))
        return;
    // Qt's own fontconfig, found among the libraries Qt brought along: the program
    // needs neither its headers nor a link of its own to it.
    using InitFunction = int (*)();
    const auto init = reinterpret_cast<InitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return;
    // fontconfig sets its one current configuration atomically, so Qt's own call
    // later finds this one read and returns at once.
    m_thread = std::jthread(init);
#endif
}

void FontConfigurationLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

SessionBusConnect::SessionBusConnect()
{
#ifdef VANTREL_HAVE_QT_DBUS
    if (StartMeasureOff("busthread"))
        return;
    // The X11 and Wayland platforms reach the screen reader through the bus; the
    // offscreen and minimal ones have no bridge and never connect.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    // The one shared session connection: whoever asks first makes it, later callers
    // get it or wait for it to be made.
    m_thread = std::jthread([] { QDBusConnection::sessionBus(); });
#endif
}

} // namespace vantrel
