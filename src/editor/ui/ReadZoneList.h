// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel {

class frmMain;

// Fills the zone table from the game's favorite.lst and adds one cmbZone entry per
// zone. While the file cannot be opened the user is asked to set the game's folder
// (the window's gameFolderWanted signal) and the read starts over; false when the user
// cancelled instead, which ends the program.
bool ReadZoneList(frmMain& window);

// One cmbZone entry per zone of the context's zone table (its row 0 is no zone).
void ShowZoneList(frmMain& window);

} // namespace vantrel
