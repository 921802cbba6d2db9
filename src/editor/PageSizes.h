// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <map>
#include <optional>

namespace vantrel {

// What one page of the editor's tabs answered for its size in a run: its size hints,
// whether its height follows its width, and the heights it gave for the widths it
// was asked about.
struct PageSizes
{
    QSize hint;
    QSize minimum;
    bool heightForWidth = false;
    QList<QPair<int, int>> heights; // width, height

    bool operator==(const PageSizes& other) const = default;
};

// The pages' sizes by the pages' names.
using KeptPageSizes = std::map<QString, PageSizes>;

// The kept sizes as text: the key they hold for on the first line, then a line that
// names each page and one line a size.
QByteArray WritePageSizes(const QString& key, const KeptPageSizes& pages);

// The sizes kept in text, when they were kept under this key and read whole.
std::optional<KeptPageSizes> ReadPageSizes(const QByteArray& text, const QString& key);

} // namespace vantrel
