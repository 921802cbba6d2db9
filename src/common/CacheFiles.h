// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// The files of the user's cache folder: what a run keeps to spare the next one some
// work. Any of them may be missing, damaged or impossible to write; a run then does
// the work again.

// The path of a file of the cache folder, the program's own folder in the user's
// (~/.cache/Vantrel); the name may hold folders. Empty where the user has none.
QString CacheFilePath(const QString& name);

// Writes a file of the cache folder whole, its folder made as needed, or leaves it as
// it was when it cannot.
void KeepCacheFile(const QString& path, const QByteArray& bytes);

} // namespace vantrel
