#pragma once

namespace vantrel {

struct AppContext;

// Starts the game from the game folder and waits, processing the program's events,
// until its window exists (showing the launch box unless SkipSplash is set). With
// endAfterwards the process ends once the launch has run its course. False when the
// game folder is not set or the game could not be started (a message was shown).
bool LaunchGame(AppContext& context, bool endAfterwards);

} // namespace vantrel
