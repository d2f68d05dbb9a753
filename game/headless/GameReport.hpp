// GameReport.hpp -- the JSON report of a game in play: result, saved level, events, analytics,
// board, tray, goals, saved keys, frames and log. The headless runner prints it; the browser page
// hands it to its tests.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

class EventRecorder;

// "completed", "failed" or "playing": how the scene being played has ended so far.
std::string GameResult(const EventRecorder& events);

nlohmann::ordered_json GameReport(const engine::Engine& engine, const EventRecorder& events);

}  // namespace game
