// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace vantrel {
struct AppContext;
}

namespace vantrel::tool {

// The current profile as lines: each section as "[Name]" followed by its
// "Key=Value" lines in the order a save writes them ([Dialog] with the two wave
// files, [Messages], [Options], [Advanced], [IgnoreList] with the names only,
// [HiddenOptions]). The password shows as "********" unless asked for.
QStringList FormatCurrentProfile(const AppContext& context, bool showPassword);

} // namespace vantrel::tool
