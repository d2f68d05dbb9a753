// MovePoints.cpp -- move points in the world and on the screen.
#include "game/headless/MovePoints.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

namespace {

// Both screen-point functions for slots and cells end here. The depth in p.z is dropped, since a
// pointer position needs only x and y.
std::optional<engine::Vec2> Project(const engine::Engine& engine, const engine::Vec3& world) {
    const engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return std::nullopt;
    const engine::Vec3 p = camera->WorldToScreenPoint(world);
    return engine::Vec2(p.x, p.y);
}

// Looks at direct children only, not deeper ones; of several with the same name, the first in
// child order wins.
engine::Transform* Child(const engine::Transform& parent, const std::string& name) {
    for (engine::Transform* child : parent.children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

}  // namespace

// Just above the slot's centre, where the group stands.
engine::Vec3 SlotPressPoint(const SingleSlot& slot) { return slot.transform().position() + engine::Vec3(0.0f, 0.3f, 0.0f); }

engine::Vec3 CellDropPoint(const SingleGrid& cell) {
    engine::Vec3 ground = cell.transform().position();
    // The cell's own height is discarded so that the point lies on the plane y = 0: a cell at (2,
    // 0.4, 5) gives (2, 0, 5).
    ground.y = 0.0f;
    return ground;
}

std::optional<engine::Vec2> SlotScreenPoint(const engine::Engine& engine, int slot) {
    const SlotController* tray = engine.scenes.activeScene() ? engine.scene().FindObjectOfType<SlotController>() : nullptr;
    // The range is checked before the cast to size_t, where a negative slot would turn into a huge
    // index. With three slots, 0 to 2 pass.
    if (!tray || slot < 0 || slot >= static_cast<int>(tray->_slotList.size())) return std::nullopt;
    return Project(engine, SlotPressPoint(*tray->_slotList[static_cast<std::size_t>(slot)]));
}

std::optional<engine::Vec2> CellScreenPoint(const engine::Engine& engine, engine::Vec2i cell) {
    const GridController* board = engine.scenes.activeScene() ? engine.scene().FindObjectOfType<GridController>() : nullptr;
    if (!board) return std::nullopt;
    // The cell is matched by its board coordinate, not by its place in the list, so gaps in the
    // board do no harm; a coordinate no cell has falls through to the empty result.
    for (const SingleGrid* g : board->AllGridsList())
        if (g->GetGridPosition() == cell) return Project(engine, CellDropPoint(*g));
    return std::nullopt;
}

std::optional<engine::Vec2> UiScreenPoint(const engine::Engine& engine, const std::string& path) {
    if (!engine.scenes.activeScene() || path.empty()) return std::nullopt;
    std::size_t start = 0, slash = path.find('/');
    // For "LevelCompletedScreen/Button" slash is 20, so the root name is the first 20 characters
    // and the loop then reads "Button" from 21. Without a slash, substr takes the whole path and
    // the loop is skipped.
    const engine::GameObject* root = engine.scene().Find(path.substr(0, slash));
    engine::Transform* at = root ? &root->transform() : nullptr;
    while (at && slash != std::string::npos) {
        start = slash + 1;
        slash = path.find('/', start);
        at = Child(*at, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    }
    // A missing root or child leaves `at` null, and dynamic_cast turns null into null, so this one
    // check covers both a broken path and an object without a RectTransform.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(at);
    if (!rect) return std::nullopt;
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are taken as opposite, so their midpoint is the centre: (100, 40) and (300,
    // 100) give (200, 70). No camera is involved, as the corners already serve as pixels.
    return engine::Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

}  // namespace game
