// Templates.cpp -- the cell and board templates.
#include "game/scene/Templates.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/content/GameContent.hpp"
#include "game/scene/art/BoardArt.hpp"
#include "game/scene/art/MannequinArt.hpp"

namespace game {

namespace {

// Builds board cells and the empty board as prefabs: functions that create the objects in a given
// scene when they are called. GridControllerTemplate hands the board SingleGridTemplate, whose
// call runs BuildCell, and AddRenderer gives the cell's tile and mannequin their mesh and
// materials. Both prefabs keep a pointer to the GameContent and the components they build point
// into it, so it must outlive them all.
engine::MeshRenderer& AddRenderer(engine::GameObject& obj, std::shared_ptr<const engine::Mesh> mesh,
                                  const engine::MaterialSlots& materials) {
    auto& renderer = obj.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = materials;
    return renderer;
}

SingleGrid& BuildCell(GameContent& content, engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject("SingleGrid", parent);
    SingleGrid& cell = root.AddComponent<SingleGrid>();
    cell._hatEventSo = &content.hatEventSo;
    // A dragged group finds cells with a ray cast straight down against this layer.
    root.SetLayer(engine::Layers::Grid);
    // The box is centred at half its height, 0.85 of 1.7, so it stands on the cell's origin
    // instead of reaching below it.
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = {0, kCellColliderHeight * 0.5f, 0};
    collider.size = {kCellColliderWidth, kCellColliderHeight, kCellColliderWidth};

    engine::GameObject& base = scene.CreateObject("Base", &root.transform());
    base.transform().SetLocalPosition({0, 0.1f, 0});
    const engine::Material* tile = content.FindMaterial("cell_base");
    // Every cell shows the same tile: one mesh, built once, shared (and drawn together).
    static const std::shared_ptr<const engine::Mesh> tileMesh = BoardTileMesh();
    // The first two slots share the content's cell_base material; just the third keeps the art's
    // own.
    AddRenderer(base, tileMesh, {tile, tile, BoardTileMaterials().at(2)});

    engine::GameObject& body = scene.CreateObject("Stickman", &root.transform());
    body.transform().SetLocalPosition({0, 0.1f, 0});
    // The mannequin's slots: body, head, stand.
    auto& renderer = AddRenderer(body, MannequinMesh(),
                                 {content.FindMaterial("mannequin_body"), content.FindMaterial("mannequin_head"),
                                  content.FindMaterial("mannequin_stand")});
    // The anchor hangs under the mannequin, not the cell, so hats follow the body; its height
    // above the cell is 0.1 plus kMannequinHatAnchorY.
    engine::GameObject& anchor = scene.CreateObject("HatParent", &body.transform());
    anchor.transform().SetLocalPosition({0, kMannequinHatAnchorY, 0});

    auto& stickman = body.AddComponent<StickmanController>();
    // Cell and mannequin point at each other, so both links must be set before either is used; the
    // second one is made just before the return.
    stickman.singleGrid = &cell;
    stickman.stickmanMeshRenderer = &renderer;
    stickman.stickmanMaterialsScriptableObject = &content.stickmanMaterialsScriptableObject;
    stickman.hatParentTransform = &anchor.transform();
    cell.stickmanController = &stickman;
    return cell;
}

}  // namespace

engine::Prefab<SingleGrid> SingleGridTemplate(GameContent& content) {
    GameContent* c = &content;
    // Captures the pointer, not a copy of the content, so every cell reports through the same
    // event objects.
    return {[c](engine::Scene& scene, engine::Transform* parent) -> SingleGrid& { return BuildCell(*c, scene, parent); }};
}

engine::Prefab<GridController> GridControllerTemplate(GameContent& content) {
    GameContent* c = &content;
    return {[c](engine::Scene& scene, engine::Transform* parent) -> GridController& {
        engine::GameObject& obj = scene.CreateObject("GridController", parent);
        GridController& board = obj.AddComponent<GridController>();
        // The board receives the cell template here, not any cells; this function creates none
        // itself.
        board._singleGridPrefab = SingleGridTemplate(*c);
        board._gridCountX = 3;
        board._gridCountY = 3;
        board._gridSize = 1.6f;
        board._hatEventSo = &c->hatEventSo;
        board._levelEventSo = &c->levelEventSo;
        board._tutorialEventSo = &c->tutorialEventSo;
        // The two cells the first-level tutorial uses; every tutorial level has both.
        board._tutorialGrid1Position = {0, 0};
        board._tutorialGrid2Position = {1, 0};
        return board;
    }};
}

}  // namespace game
