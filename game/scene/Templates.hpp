// Templates.hpp -- the game scene's board templates, built in code: what prefab assets would
// hold, with every editor-set field filled in. The models come from game/scene/art.
#pragma once

#include "engine/core/Prefab.hpp"

namespace game {

class GameContent;
class GridController;
class SingleGrid;

// The floor under the board, top at y = 0.
inline constexpr float kGroundWidth = 60.0f;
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
