// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Text1252.h"

#include "platform/Cp1252.h"

namespace vantrel {

// Converts between Qt strings and Windows-1252 bytes by way of UTF-16, with the byte-array forms
// built on the std::string ones.
std::string ToCp1252String(const QString& text) { return platform::Utf16ToCp1252(text.toStdU16String()); }

QByteArray ToCp1252(const QString& text)
{
    const std::string bytes = ToCp1252String(text);
    // The array copies the bytes, so it outlives the local string.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString FromCp1252(const std::string& bytes) { return QString::fromStdU16String(platform::Cp1252ToUtf16(bytes)); }

QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.toStdString()); }

} // namespace vantrel
