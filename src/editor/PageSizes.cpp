// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/PageSizes.h"

namespace vantrel {

namespace {

// More heights than a page is ever asked for: a longer list is not one of ours.
constexpr qsizetype kMostHeights = 16;

QByteArray SizeLine(const char* name, int width, int height)
{
    return QByteArray(name) + ' ' + QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
}

// "name width height"; nothing where the line is anything else.
std::optional<QSize> ReadSize(const QByteArray& line, const char* name)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || parts[0] != name)
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const QSize size(parts[1].toInt(&wide), parts[2].toInt(&high));
    if (!wide || !high)
        return std::nullopt;
    return size;
}

// One line of a key: the key's own line breaks would end it early.
QByteArray KeyLine(const QString& key) { return key.toUtf8().replace('\n', ' '); }

} // namespace

QByteArray WritePageSizes(const QString& key, const KeptPageSizes& pages)
{
    QByteArray text = KeyLine(key) + '\n';
    for (const auto& [name, sizes] : pages) {
        text += "page " + name.toUtf8() + '\n';
        text += SizeLine("hint", sizes.hint.width(), sizes.hint.height());
        text += SizeLine("minimum", sizes.minimum.width(), sizes.minimum.height());
        text += QByteArray("height-for-width ") + (sizes.heightForWidth ? '1' : '0') + '\n';
        for (const auto& [width, height] : sizes.heights)
            text += SizeLine("height", width, height);
    }
    return text;
}

std::optional<KeptPageSizes> ReadPageSizes(const QByteArray& text, const QString& key)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.front() != KeyLine(key))
        return std::nullopt;
    KeptPageSizes pages;
    qsizetype at = 1;
    while (at < lines.size()) {
        // A page's name, its two sizes and whether its height follows its width.
        if (at + 3 >= lines.size() || !lines[at].startsWith("page "))
            return std::nullopt;
        const QString name = QString::fromUtf8(lines[at].mid(5));
        const std::optional<QSize> hint = ReadSize(lines[at + 1], "hint");
        const std::optional<QSize> minimum = ReadSize(lines[at + 2], "minimum");
        const QByteArray& follows = lines[at + 3];
        if (name.isEmpty() || !hint || !minimum || (follows != "height-for-width 0" && follows != "height-for-width 1"))
            return std::nullopt;
        PageSizes sizes{*hint, *minimum, follows.endsWith('1'), {}};
        at += 4;
        for (; at < lines.size() && lines[at].startsWith("height "); ++at) {
            const std::optional<QSize> height = ReadSize(lines[at], "height");
            if (!height || sizes.heights.size() >= kMostHeights)
                return std::nullopt;
            sizes.heights.append({height->width(), height->height()});
        }
        if (!pages.emplace(name, sizes).second)
            return std::nullopt;
    }
    return pages;
}

} // namespace vantrel
