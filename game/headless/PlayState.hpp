// PlayState.hpp -- whether the board has come to rest: nothing resolving, no placement under
// way, no tray group locked or animating. Scripted moves wait for it, and so do the browser
// page's tests.
#pragma once

namespace game {

class GameContent;
class GridController;
class SlotController;

// False without a board (it is built a frame after the scene).
bool BoardAtRest(const GridController* board, const SlotController* tray, const GameContent& content);

}  // namespace game
