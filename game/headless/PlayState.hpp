// PlayState.hpp -- whether the game in play takes a move now: the drag input is open and the
// board, the tray's groups and every placement have come to rest. Scripted moves wait for it,
// and so do the browser page's tests.
#pragma once

namespace engine {
class Engine;
}

namespace game {

bool InputOpen(const engine::Engine& engine);
bool BoardAtRest(const engine::Engine& engine);

}  // namespace game
