// PlayerView.hpp -- a level in play as a player sees it: the cells with their stacks and locks,
// the tray, the goals still open; and the digest of a final state that replays are checked by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"

namespace game {

struct CellView {
    engine::Vec2i cell;
    std::vector<int> stack;  // hat levels, bottom first
    bool locked = false;
    bool Free() const { return stack.empty() && !locked; }
};

struct GoalView {
    int hatLevel = 0;
    int remaining = 0;
};

// What a player sees of the level.
struct PlayerView {
    std::vector<CellView> cells;          // board order
    std::vector<std::vector<int>> tray;   // per slot, bottom first; empty for an empty slot
    std::vector<GoalView> goals;          // requirement order

    int GoalHatsRemaining() const;
    int FreeCells() const;
    int HatsOnBoard() const;
};

nlohmann::ordered_json ViewJson(const PlayerView& view);
// The view ViewJson wrote; nothing when `j` is not such a view.
std::optional<PlayerView> ViewFromJson(const nlohmann::json& j);
// A short, stable digest of a view and the events seen: 16 hex digits (FNV-1a, 64 bits).
std::string StateDigest(const PlayerView& view, const std::vector<std::string>& events);
// FNV-1a over bytes, chained from `hash`.
std::uint64_t Fnv1a(const std::string& bytes, std::uint64_t hash = 14695981039346656037ull);
std::string Hex64(std::uint64_t value);

}  // namespace game
