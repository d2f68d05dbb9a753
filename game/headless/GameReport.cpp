// GameReport.cpp -- the report, read from the live scene and the recorded events.
#include "game/headless/GameReport.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/flow/LevelManager.hpp"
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

Json Stack(const HatGroup* group) {
    if (!group) return nullptr;
    Json levels = Json::array();
    for (const SingleHat* hat : group->HatList()) levels.push_back(hat->Level());
    return levels;
}

template <class T>
const T* Find(const engine::Engine& engine) {
    return engine.scenes.activeScene() ? engine.scene().FindObjectOfType<T>() : nullptr;
}

}  // namespace

std::string GameResult(const EventRecorder& recorder) {
    // Events of the scene being played: the last generation starts it.
    const auto& events = recorder.Events();
    for (auto it = events.rbegin(); it != events.rend() && *it != "OnLevelGenerated"; ++it) {
        if (*it == "OnLevelCompleted") return "completed";
        if (*it == "OnLevelFailed") return "failed";
    }
    return "playing";
}

Json GameReport(const engine::Engine& engine, const EventRecorder& events) {
    Json report;
    report["result"] = GameResult(events);
    report["level"] = PlayerPrefsManager::GetLevel(engine.prefs);
    const LevelManager* levels = Find<LevelManager>(engine);
    report["levelIndex"] = levels ? levels->CurrentLevelIndex() : -1;
    report["events"] = events.Events();

    Json analytics = Json::array();
    if (const auto* services = dynamic_cast<const LocalPublisherServices*>(PublisherServices::Find(engine.assets)))
        for (const AnalyticsEntry& e : services->analytics().Entries())
            analytics.push_back({{"kind", LevelReportName(e.kind)}, {"level", e.level}});
    report["analytics"] = analytics;

    Json cells = Json::array();
    if (const GridController* board = Find<GridController>(engine))
        for (const SingleGrid* g : board->AllGridsList())
            cells.push_back({{"x", g->GetGridPosition().x},
                             {"y", g->GetGridPosition().y},
                             {"stack", g->PlacedHatGroup() ? Stack(g->PlacedHatGroup()) : Json::array()},
                             {"locked", g->IsLocked()}});
    report["cells"] = cells;

    Json tray = Json::array();
    if (const SlotController* slots = Find<SlotController>(engine))
        for (const SingleSlot* slot : slots->_slotList) tray.push_back(Stack(slot->ActiveHatGroup()));
    report["tray"] = tray;
    report["goals"] = GoalsReport(engine);

    Json prefs = Json::object();
    for (const auto& [key, value] : engine.prefs.All()) prefs[key] = value;
    report["prefs"] = prefs;
    report["frames"] = engine.time.frameCount;
    report["gameTime"] = engine.time.time;
    Json log = Json::array();
    for (const engine::LogEntry& e : engine.log.Entries()) log.push_back(e.text);
    report["log"] = log;
    return report;
}

}  // namespace game
