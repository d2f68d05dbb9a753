// GameReport.cpp -- the report, read from the live scene and the recorded events.
#include "game/headless/GameReport.hpp"

#include "engine/core/Engine.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/headless/EventRecorder.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

// Levels keep the order of HatList(), and a null group gives an empty list, so callers need no
// check of their own.
std::vector<int> StackLevels(const HatGroup* group) {
    std::vector<int> levels;
    if (group)
        for (const SingleHat* hat : group->HatList()) levels.push_back(hat->Level());
    return levels;
}

}  // namespace

// The whole list is walked and later events overwrite earlier ones: generated, failed, generated
// gives "playing", because the new level has not ended yet. An empty list gives "playing" too.
std::string GameResult(const std::vector<std::string>& events) {
    std::string result = "playing";
    for (const std::string& e : events) {
        if (e == "OnLevelGenerated") result = "playing";
        else if (e == "OnLevelCompleted") result = "completed";
        else if (e == "OnLevelFailed") result = "failed";
    }
    return result;
}

PlayerView GameView(const engine::Engine& engine, const GridController* board, const SlotController* tray) {
    PlayerView view;
    if (board)
        for (const SingleGrid* g : board->AllGridsList()) view.cells.push_back({g->GetGridPosition(), StackLevels(g->PlacedHatGroup()), g->IsLocked()});
    if (tray)
        for (const SingleSlot* slot : tray->_slotList) view.tray.push_back(StackLevels(slot->ActiveHatGroup()));
    // Goals do not depend on the board or tray given, and the two keys must be spelled as
    // GoalsReport writes them.
    for (const auto& goal : GoalsReport(engine)) view.goals.push_back({goal["hatLevel"].get<int>(), goal["remaining"].get<int>()});
    return view;
}

// The JSON type keeps insertion order, so the order of the assignments is the order of the keys in
// the printed report.
Json GameReport(const engine::Engine& engine, const EventRecorder& events, const std::string& result, const PlayerView& view,
                const ReportExtras& extras) {
    Json report;
    report["result"] = result;
    report["level"] = PlayerPrefsManager::GetLevel(engine.prefs);
    report["levelIndex"] = extras.levelIndex;
    report["events"] = events.Events();

    Json analytics = Json::array();
    // With any other kind of publisher services the loop is skipped and the key still appears,
    // holding an empty array.
    if (const auto* services = dynamic_cast<const LocalPublisherServices*>(PublisherServices::Find(engine.assets)))
        for (const AnalyticsEntry& e : services->analytics().Entries())
            analytics.push_back({{"kind", LevelReportName(e.kind)}, {"level", e.level}});
    report["analytics"] = analytics;

    const Json state = ViewJson(view);
    Json cells = Json::array();
    // A cell's stack is [] when it holds none; an empty slot is null.
    for (const Json& c : state["cells"]) cells.push_back(c);
    report["cells"] = cells;
    Json tray = Json::array();
    // Both branches are wrapped in Json so that they share one type. Stacks {1,1}, {} and {2} come
    // out as [[1,1], null, [2]].
    for (const std::vector<int>& stack : view.tray) tray.push_back(stack.empty() ? Json(nullptr) : Json(stack));
    report["tray"] = tray;
    report["goals"] = state["goals"];

    Json prefs = Json::object();
    for (const auto& [key, value] : engine.prefs.All()) prefs[key] = value;
    report["prefs"] = prefs;
    report["frames"] = extras.frames;
    report["gameTime"] = extras.gameTime;
    report["moves"] = extras.moves;
    report["movesText"] = extras.movesText;
    // The key is left out when no move failed, so a reader must test for its presence rather than
    // its value.
    if (!extras.failedMove.is_null()) report["failedMove"] = extras.failedMove;
    // The digest is given the view and the event names only; frame count, game time and log text
    // are not passed to it.
    report["digest"] = StateDigest(view, events.Events());
    Json log = Json::array();
    for (const engine::LogEntry& e : engine.log.Entries()) log.push_back(e.text);
    report["log"] = log;
    return report;
}

}  // namespace game
