// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/Favourites.h"

#include "common/PersistedSettings.h"
#include "profile/PathHelpers.h"
#include "profile/ProfileFiles.h"

#include <QCoreApplication>

namespace vantrel {

namespace {

// Kept untranslated: this English text is what gets stored and compared, and translation happens
// only when a name is shown. It must begin with "<", because IsFreeSlot tests for that character.
constexpr const char* kFreeSlotName = QT_TRANSLATE_NOOP("Favourites", "<click to add Favourite %1>");

const QString& FavouritesSection()
{
    static const QString section = QStringLiteral("Favourites");
    return section;
}

// Slots count from 1 in the keys, so slot 1, at index 0 of the table, is stored under "Fav1Name".
QString NameKey(int slot) { return QStringLiteral("Fav%1Name").arg(slot); }
QString PathKey(int slot) { return QStringLiteral("Fav%1Path").arg(slot); }

} // namespace

QString FreeSlotName(int slot) { return QString::fromLatin1(kFreeSlotName).arg(slot); }

// Only the exact free text of this slot is translated: the text of slot 2 passed with slot 3 comes
// back unchanged, and so does a pilot's name that merely begins with "<".
QString ShownFavouriteName(const QString& name, int slot)
{
    return name == FreeSlotName(slot) ? QCoreApplication::translate("Favourites", kFreeSlotName).arg(slot) : name;
}

bool IsFreeSlot(const QString& name) { return name.startsWith(u'<'); }

FavouritesTable EmptyFavourites()
{
    FavouritesTable table;
    for (int i = 0; i < kFavouriteCount; ++i)
        table[static_cast<size_t>(i)] = Favourite{FreeSlotName(i + 1), QString()};
    return table;
}

int FindFreeSlot(const std::array<QString, kFavouriteCount>& names)
{
    for (int i = 0; i < kFavouriteCount; ++i)
        if (IsFreeSlot(names[static_cast<size_t>(i)]))
            return i;
    return -1;
}

QString FavouriteDisplayName(const QString& profilePath)
{
    const QString dialog = QStringLiteral("Dialog");
    const QString player = ReadProfileKey(profilePath, dialog, QStringLiteral("PlayerName"));
    const QString arena = ReadProfileKey(profilePath, dialog, QStringLiteral("ServerArena"));
    return player + QStringLiteral(" - ") + arena;
}

FavouritesTable ReadFavourites(const PersistedSettings& settings)
{
    FavouritesTable table;
    for (int slot = 1; slot <= kFavouriteCount; ++slot) {
        Favourite& entry = table[static_cast<size_t>(slot - 1)];
        // The slot's free name is the default, so a store without favourites gives the same table
        // as EmptyFavourites.
        entry.name = settings.read(FavouritesSection(), NameKey(slot), FreeSlotName(slot));
        entry.path = settings.read(FavouritesSection(), PathKey(slot), QString());
    }
    return table;
}

// Free slots are written as well, so that a removed favourite's old name and path are replaced in
// the store.
void WriteFavourites(PersistedSettings& settings, const FavouritesTable& favourites)
{
    for (int slot = 1; slot <= kFavouriteCount; ++slot) {
        const Favourite& entry = favourites[static_cast<size_t>(slot - 1)];
        settings.write(FavouritesSection(), NameKey(slot), entry.name);
        settings.write(FavouritesSection(), PathKey(slot), entry.path);
    }
}

QString FolderOfChosenFile(const QString& filePath)
{
    const PathParts parts = SplitPath(filePath);
    // The trimmed copy serves only the root test below; the parts come from the path as given.
    const QString trimmed = filePath.trimmed();
    // "/subspace.exe": the folder part is empty, yet the file lies in the root.
    if (parts.drive.isEmpty() && parts.folder.isEmpty() && (trimmed.startsWith(u'/') || trimmed.startsWith(u'\\')))
        return trimmed.left(1);
    return parts.drive + parts.folder;
}

} // namespace vantrel
