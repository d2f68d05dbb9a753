// WindowReplay.hpp -- the window's side of replays: a play in the window recorded to a file
// (--record FILE), or a replay played back in the window so a player's bug can be watched
// (--replay FILE). Both run at the fixed step.
#pragma once

#include "AppOptions.hpp"

namespace app {

// --record or --replay is among the options.
bool WantsWindowReplay(const AppOptions& options);
// The process exit code: 0 done, 1 no window, 2 bad arguments or data, 3 a replay that did not
// play as recorded.
int RunWindowReplay(const AppOptions& options);

}  // namespace app
