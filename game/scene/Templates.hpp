// Templates.hpp -- the game scene's board templates, built in code: what prefab assets would
// hold, with every editor-set field filled in. The models come from game/scene/art.
#pragma once

#include "engine/core/Prefab.hpp"

namespace game {

class GameContent;
class GridController;
class SingleGrid;

// The floor under the board, top at y = 0. Its collider reaches much further than the slab
// that is drawn (beyond it the background has the floor's colour): every dragged position
// is taken from it, so it must lie under the largest board a layout can describe.
inline constexpr float kGroundWidth = 60.0f;
inline constexpr float kGroundReach = 4000.0f;
inline constexpr float kGroundThickness = 0.2f;

// The cell's box on the "Grid" layer: the pedestal's footprint, up to the mannequin's head.
inline constexpr float kCellColliderWidth = 1.4f;
inline constexpr float kCellColliderHeight = 1.7f;

// A board cell on the "Grid" layer with its collider: the cell, its pedestal, its mannequin
// and the mannequin's hat anchor.
engine::Prefab<SingleGrid> SingleGridTemplate(GameContent& content);
// An empty board that clones SingleGridTemplate for its cells.
engine::Prefab<GridController> GridControllerTemplate(GameContent& content);

}  // namespace game
