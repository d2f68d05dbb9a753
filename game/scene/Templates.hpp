// Templates.hpp -- the game scene's templates, built in code: what prefab assets would hold,
// with every editor-set field filled in. Also the meshes they draw with.
//
// The meshes are plain boxes for now; the factories below are the one place to point at
// the game's real models.
#pragma once

#include <memory>

#include "engine/core/Prefab.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

class GameContent;
class GridController;
class SingleGrid;

// Three submeshes, one per material slot: stand, body, head. Stands on y = 0, about 1.55 high.
std::shared_ptr<const engine::Mesh> MannequinMesh();
// The pedestal under a mannequin: one submesh, a flat tile on y = 0.
std::shared_ptr<const engine::Mesh> CellBaseMesh();
// The floor under the board: one submesh, a large flat slab whose top is y = 0.
std::shared_ptr<const engine::Mesh> GroundMesh();
inline constexpr float kGroundWidth = 60.0f;
inline constexpr float kGroundThickness = 0.2f;

// Where a placed hat group sits, above the mannequin's origin.
inline constexpr float kHatAnchorHeight = 1.55f;
// The cell's box on the "Grid" layer: the pedestal's footprint, up to the mannequin's head.
inline constexpr float kCellColliderWidth = 1.4f;
inline constexpr float kCellColliderHeight = 1.7f;

// A board cell on the "Grid" layer with its collider: the cell, its pedestal, its mannequin
// and the mannequin's hat anchor.
engine::Prefab<SingleGrid> SingleGridTemplate(GameContent& content);
// An empty board that clones SingleGridTemplate for its cells.
engine::Prefab<GridController> GridControllerTemplate(GameContent& content);

}  // namespace game
