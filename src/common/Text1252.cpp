// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Text1252.h"

#include "platform/Cp1252.h"

namespace vantrel {

// Converts between Qt's UTF-16 text and Windows-1252 bytes through the platform's mapping, with
// the QByteArray forms built on the std::string ones so both give the same result.
std::string ToCp1252String(const QString& text)
{
    return platform::Utf16ToCp1252(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

QByteArray ToCp1252(const QString& text)
{
    const std::string bytes = ToCp1252String(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString FromCp1252(const std::string& bytes)
{
    if (bytes.empty())
        return QString::fromStdU16String(std::u16string()); // null or empty, as it always was
    // Each byte becomes exactly one UTF-16 unit, so the size is known beforehand; the loop must
    // fill every unit, as the new text starts with undefined contents.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(platform::Cp1252ToUtf16(static_cast<unsigned char>(c)));
    return text;
}

QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.toStdString()); }

} // namespace vantrel
