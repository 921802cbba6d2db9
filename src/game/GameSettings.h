// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Catalogue.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vantrel {

struct AppContext;

// What a registry value reads as: nothing (missing value or key, other type), a
// string (without its NUL) or a 32-bit number.
using RegistryValue = std::variant<std::monostate, QString, qint32>;

// "Software\Virgin\SubSpace\" and the section's name.
QString GameKeyPath(Section section);

// One value of the game's registry; nothing when the key cannot be opened.
RegistryValue QueryValue(AppContext& context, const QString& keyPath, const QString& valueName);

// Writes one value into an existing key: type "1" the text with its NUL in the
// Windows 8-bit set, type "4" the text's numeric value as 32 bits; any other type
// writes nothing. Returns the platform's result code.
long SetKeyValue(AppContext& context, const QString& keyPath, const QString& valueName, const QString& value,
                 const QString& type);

// The 32 bits a type "4" text is stored as: its numeric value rounded half to even.
// 2147483648 to 4294967295 keep their bits (4294967295 is ffffffff and reads back
// as -1); values beyond -2147483648 or 4294967295 are held at that end.
quint32 RegistryDword(const QString& text);

// A registry value as catalogue text: the string, the number in decimal, or empty
// text for nothing.
QString RegistryText(const RegistryValue& value);

// The game's settings as they are now, read through the registry store (one reading
// for all rows) and from the game folder. Nothing is told.
struct GameSettingsNow
{
    // Every catalogue row's value in the game's keys; row k of a section at k - 1.
    std::array<std::vector<RegistryValue>, kSectionCount> values;
    // Which of the game's five keys exist: a transfer writes only into those.
    std::array<bool, kSectionCount> keyExists{};
    // The same as a profile: what ReadGameSettings makes the current profile.
    CurrentProfile profile;
    // The store's file that could not be read, for a message; empty when it was.
    QString unreadFile;
    // Wine did not answer in time while the store was read (a hanging wineserver).
    bool wineTimedOut = false;
    bool unread() const { return wineTimedOut || !unreadFile.isEmpty(); }
};
GameSettingsNow ReadGameSettingsNow(AppContext& context);

// The warning when the game's settings could not be read from the store's file (or
// Wine did not answer while they were).
QString GameSettingsUnreadText(const GameSettingsNow& now);

// Fills every catalogue row, the ignore list and the two wave file paths from the
// game's present state (its registry keys and folder).
void ReadGameSettings(AppContext& context);

// What a transfer does with the current profile's wave file `index` (0 or 1).
struct WaveCopy
{
    QString source;
    QString target;   // the game's record<index>.wav
    QByteArray bytes; // the sound that goes there
    QString refusal;  // the warning why it is not copied; empty when it is
};
// Nothing when the transfer leaves the game's file alone: no wave file, no game
// folder, or the game's own file under any spelling.
std::optional<WaveCopy> PlanWaveCopy(const CurrentProfile& profile, const QString& gameFolder, int index);

// The transfer: every catalogue row into the game's registry keys, the ignore list
// into ignore.txt, the two wave files to record0.wav and record1.wav. A file that
// cannot be written does not stop it; what it could not do is told in one message at
// its end. Under Wine, a prefix that holds none of the game's keys yet (the game
// never ran there) gets no keys made for it, and the message says so.
void WriteGameSettings(AppContext& context);
// The same with the profile and the game folder as they were when the launch began:
// while Wine works, the windows go on and may load another profile. beforeWriting
// runs first, within the transfer's reading of the registry (the backup reads the
// game's settings there); when it returns false, nothing is written and neither is
// returned true.
bool WriteGameSettings(AppContext& context, const CurrentProfile& profile, const QString& gameFolder,
                       const std::function<bool()>& beforeWriting);

// The warning when Wine (a hanging wineserver) did not answer while the game's
// settings were written into or read from the file.
QString WineDidNotAnswerText(const QString& file, bool writing);

// The warning of a transfer where the game never ran, and of a reading from there:
// for this Windows user, or in this Wine prefix.
QString GameNeverRanText();

// True where the game's store (the Wine prefix, or this Windows user's registry),
// read without fault, holds none of the game's keys: the game never ran there, and
// its settings read as empty.
bool GameNeverRanHere(AppContext& context);

// Writes the ignore list, up to its first empty slot, to the game's ignore.txt.
// False (after a warning) when the file could not be written.
bool WriteIgnoreFile(AppContext& context);

} // namespace vantrel
