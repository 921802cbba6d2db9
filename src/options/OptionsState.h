// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/AppContext.h"
#include "options/Favourites.h"

namespace vantrel {

// What the options keep while the program runs.
struct OptionsState
{
    // The five favourite profiles of the tray menu, read when the editor loads and
    // written back when it unloads; the options dialog edits them in between.
    FavouritesTable favourites = EmptyFavourites();
};

inline FavouritesTable& FavouritesOf(AppContext& context) { return context.areaState<OptionsState>().favourites; }

} // namespace vantrel
