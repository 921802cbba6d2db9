// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The program's name as the user sees it in captions and message boxes.
QString ProductTitle();

// "Vantrel v1.61": major, ".", then minor and revision written directly after each other.
QString VersionedTitle();

// The version part alone ("1.61"), as profile files record it.
QString VersionText();

// The package's version, as distributions and the metainfo know it ("1.6.1").
QString PackageVersion();

// What --version prints: "Vantrel v1.61 (1.6.1)", then the copyright and the licence.
QStringList VersionNotice();

} // namespace vantrel
