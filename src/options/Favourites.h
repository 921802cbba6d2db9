// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

namespace vantrel {

class PersistedSettings;

// One favourite profile of the tray menu. A display name that begins with "<" marks
// a free slot.
struct Favourite
{
    QString name;
    QString path;
};

inline constexpr int kFavouriteCount = 5;

// Favourites 1 to 5 live at index 0 to 4.
using FavouritesTable = std::array<Favourite, kFavouriteCount>;

// "<click to add Favourite N>" for slot N (1 to 5), as the settings store keeps it.
QString FreeSlotName(int slot);

// A favourite's name as the tray menu and the options dialog show it: a free slot's
// in the windows' language, any other as it is.
QString ShownFavouriteName(const QString& name, int slot);

// True for a free slot's name: only the first character is tested, so a favourite
// whose name begins with "<invalid>" counts as free too.
bool IsFreeSlot(const QString& name);

// Five free slots.
FavouritesTable EmptyFavourites();

// The index (0 to 4) of the lowest line that is a free slot; -1 when all are used.
int FindFreeSlot(const std::array<QString, kFavouriteCount>& names);

// The name a favourite gets when it is added: the profile's pilot name, " - " and its
// arena, each "<invalid>" when the file lacks it.
QString FavouriteDisplayName(const QString& profilePath);

// "Favourites"/"Fav1Name" .. "Fav5Path" of the settings store, each name before its path.
FavouritesTable ReadFavourites(const PersistedSettings& settings);
void WriteFavourites(PersistedSettings& settings, const FavouritesTable& favourites);

// Drive and folder of a chosen file, without a final separator and without the file
// name: "C:\Games\SubSpace\subspace.exe" gives "C:\Games\SubSpace", "C:\subspace.exe"
// gives "C:". A file in the root of a drive-less file system keeps its root "/".
QString FolderOfChosenFile(const QString& filePath);

} // namespace vantrel
