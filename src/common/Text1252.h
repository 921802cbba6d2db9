// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// Text of the game's files, our profiles, macros, ignore lists and logs is in the
// Windows 8-bit character set (Windows-1252). Characters outside it become '?'.
QByteArray ToCp1252(const QString& text);
QString FromCp1252(const QByteArray& bytes);
std::string ToCp1252String(const QString& text);
QString FromCp1252(const std::string& bytes);

} // namespace vantrel
