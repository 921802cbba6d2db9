// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

struct CurrentProfile;

// The current file name while the window shows the game's own settings, and after New.
QString CurrentSettingsName(); // "<current SS settings>"
QString UntitledName();        // "<untitled.vpf>"

// The file part of the caption: a name that begins with "<" as it is (the two above
// in the windows' language), a path as its base name, "." and extension (so a name
// without a dot ends in ".").
QString CaptionFilePart(const QString& currentFileName);

// The editor's caption: the versioned title, " - " and the file part.
QString EditorCaption(const QString& currentFileName);

// The name Save As proposes: "untitled.vpf" (in the windows' language) while the
// window holds no file.
QString ProposedSaveAsName(const QString& currentFileName);

// What New clears in the current profile: the 16 macros, both wave files, the chat
// name, pilot name, password and proxy address. Everything else stays.
void ClearForNewProfile(CurrentProfile& profile);

} // namespace vantrel
