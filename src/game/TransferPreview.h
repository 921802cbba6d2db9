// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace vantrel {

struct AppContext;

// What a transfer of the current profile would change in the game; nothing is
// written to find it out.
struct TransferPreview
{
    // In the order a transfer writes them: "Section\Name: old -> new" for every
    // registry value it would change ("<not set>" for a value the game does not have
    // yet), "ignore.txt: + Name" and "ignore.txt: - Name" for each name the ignore list
    // gains or loses, and "record0.wav: old -> new" for a wave file it would replace.
    QStringList changes;
    // What the transfer would warn about: the game's settings cannot be read, the game
    // never ran in the Wine prefix, a wave file that would not be copied.
    QStringList warnings;
};

// The password shows as "********" unless showPassword.
TransferPreview PreviewTransfer(AppContext& context, bool showPassword);

} // namespace vantrel
