#pragma once

namespace vantrel {

struct AppContext;

// How long the launch waits. The defaults are the program's; tests shorten them.
struct LaunchTimings
{
    int boxMs = 6000;            // the launch box's first timer
    int afterWindowMs = 1000;    // once the game's window was seen
    int firstWaitLimitMs = 60000; // a game that never opens its window ends the wait
};

// Starts the game from the game folder and waits, processing the program's events,
// until its window exists (showing the launch box when SkipSplash is "0"). With
// endAfterwards the process ends once the launch has run its course; without it the
// editor window is hidden. False when the game folder is not set or the game could
// not be started (a message was shown).
bool LaunchGame(AppContext& context, bool endAfterwards, const LaunchTimings& timings = LaunchTimings());

} // namespace vantrel
