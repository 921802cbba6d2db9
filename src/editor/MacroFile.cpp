// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/MacroFile.h"

#include "common/Catalogue.h"
#include "game/GameFiles.h"

#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

namespace vantrel {

namespace {

constexpr int kMacroLines = 16;
// Sixteen lines of at most 254 characters, with room to spare.
constexpr std::size_t kMaxMacroFileBytes = 1u << 20;

} // namespace

bool ReadMacroFile(CurrentProfile& profile, const QString& path)
{
    std::string read;
    if (platform::ReadRegularFile(SystemFilePath(path), kMaxMacroFileBytes, read) != platform::FileFault::None)
        return false;
    const QByteArray bytes(read.data(), static_cast<qsizetype>(read.size()));
    const QStringList lines = SplitTextLines(bytes).mid(0, kMacroLines);
    // Macro entries are rows 1 to 16 of the Messages section, Shift-F1 first.
    for (int n = 1; n <= lines.size(); ++n)
        profile.catalogue.value(Section::Messages, n) = lines.at(n - 1);
    return true;
}

} // namespace vantrel
