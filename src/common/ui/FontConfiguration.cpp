// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/FontConfiguration.h"

#ifdef VANTREL_HAVE_FONTCONFIG
#include <dlfcn.h>
#endif

namespace vantrel {

FontConfigurationLoad::FontConfigurationLoad()
{
#ifdef VANTREL_HAVE_FONTCONFIG
    // Qt's own fontconfig, found among the libraries it brought along. The program
    // does not link it: a library of its own ahead of Qt's in the load order would
    // lengthen every symbol look-up of the start.
    using InitFunction = int (*)();
    const auto init = reinterpret_cast<InitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return;
    // fontconfig sets its one current configuration atomically, so Qt's own call
    // later finds this one read and returns at once.
    m_thread = std::thread(init);
#endif
}

FontConfigurationLoad::~FontConfigurationLoad() { wait(); }

void FontConfigurationLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace vantrel
