// GameReport.hpp -- the JSON report of a game in play: result, saved level, events, analytics,
// board, tray, goals, saved keys, frames, moves, digest and log. The headless runner prints it
// for its run; the browser page hands the same to its tests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/headless/PlayerView.hpp"

namespace engine {
class Engine;
}

namespace game {

class EventRecorder;
class GridController;
class SlotController;

// What the live scene cannot tell: where the counts start, and the moves a session played.
struct ReportExtras {
    int levelIndex = -1;
    int frames = 0;
    double gameTime = 0.0;
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    std::string movesText;
    nlohmann::ordered_json failedMove;  // null when no move failed
};

// "completed", "failed" or "playing": the last level generation starts a level, its last end wins.
std::string GameResult(const std::vector<std::string>& events);

// The board's cells, the tray and the goals; either part may be missing (null).
PlayerView GameView(const engine::Engine& engine, const GridController* board, const SlotController* tray);

nlohmann::ordered_json GameReport(const engine::Engine& engine, const EventRecorder& events, const std::string& result,
                                  const PlayerView& view, const ReportExtras& extras);

}  // namespace game
