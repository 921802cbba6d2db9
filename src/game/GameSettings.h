#pragma once

namespace vantrel {

struct AppContext;

// Fills every catalogue row, the ignore list and the two wave file paths from the
// game's present state (its registry keys and folder).
void ReadGameSettings(AppContext& context);

// The transfer: every catalogue row into the game's registry keys, the ignore list
// into ignore.txt, the two wave files to record0.wav and record1.wav.
void WriteGameSettings(AppContext& context);

} // namespace vantrel
