// MoveScript.hpp -- a scripted sequence of drops for headless runs: "SLOT:X,Y SLOT:X,Y ...",
// each taking the group of tray slot SLOT (0-based) to the cell at board coordinate (X, Y).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

struct ScriptedMove {
    int slot = 0;
    engine::Vec2i cell;
    friend bool operator==(const ScriptedMove&, const ScriptedMove&) = default;
};

// The moves, or nothing with `error` naming the bad token.
std::optional<std::vector<ScriptedMove>> ParseMoves(const std::string& text, std::string& error);
// The moves as ParseMoves reads them.
std::string FormatMoves(const std::vector<ScriptedMove>& moves);

}  // namespace game
