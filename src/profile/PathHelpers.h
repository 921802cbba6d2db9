// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace vantrel {

// The four parts of a path: drive ("C:" or empty), folder (without its final
// separator), base name (the file name before its first ".") and extension (after it).
struct PathParts
{
    QString drive;
    QString folder;
    QString baseName;
    QString extension;
};

// Both "\" and "/" separate folders; a drive is only a letter and a colon at the start.
PathParts SplitPath(const QString& path);

// True when a file (not a folder) of that path exists.
bool FileExists(const QString& path);

// The number written at the start of the text after any leading blanks, with "." as
// the decimal separator; 0 when the text does not begin with a number.
double NumericValue(const QString& text);

// Rounds half to the even neighbour, as the game's settings are converted.
long long RoundHalfEven(double value);

// The text without leading and trailing blanks (spaces only: tabs and other
// characters stay), as the game's text files are stripped.
QString TrimBlanks(const QString& text);

// Joins a folder and a file name with the native separator unless the folder
// already ends in one.
QString JoinPath(const QString& folder, const QString& name);

} // namespace vantrel

namespace vantrel {

// The path as this system's file functions take it: on Linux a "\" becomes "/",
// since paths of the program may use either separator.
QString LocalFilePath(const QString& path);

// The local path as the platform layer's file functions take it: UTF-8, on Windows
// too (not the system's 8-bit code page, which holds only some letters).
std::string SystemFilePath(const QString& path);

} // namespace vantrel
