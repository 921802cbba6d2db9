// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Catalogue.h"

#include <QString>

#include <variant>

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

// Fills every catalogue row, the ignore list and the two wave file paths from the
// game's present state (its registry keys and folder).
void ReadGameSettings(AppContext& context);

// The transfer: every catalogue row into the game's registry keys, the ignore list
// into ignore.txt, the two wave files to record0.wav and record1.wav. A file that
// cannot be written does not stop it; what it could not do is told in one message at
// its end. Under Wine, a prefix that holds none of the game's keys yet (the game
// never ran there) gets no keys made for it, and the message says so.
void WriteGameSettings(AppContext& context);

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
