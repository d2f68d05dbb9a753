// MovePoints.hpp -- where a finger goes for a move: onto the group waiting in a tray slot, then
// onto the ground at a board cell; and where a UI element sits on the screen. Scripted moves and
// the browser page's test hooks use the same points.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Engine;
}

namespace game {

class SingleGrid;
class SingleSlot;

// World points.
engine::Vec3 SlotPressPoint(const SingleSlot& slot);
engine::Vec3 CellDropPoint(const SingleGrid& cell);

// The same as pixels of the game's view (origin bottom left) through the main camera; empty when
// the scene has no such slot or cell, or no camera.
std::optional<engine::Vec2> SlotScreenPoint(const engine::Engine& engine, int slot);
std::optional<engine::Vec2> CellScreenPoint(const engine::Engine& engine, engine::Vec2i cell);
// The centre of the UI element at `path` ("LevelCompletedScreen/Button": an object's name, then
// child names), in the same pixels; empty when there is none.
std::optional<engine::Vec2> UiScreenPoint(const engine::Engine& engine, const std::string& path);

}  // namespace game
