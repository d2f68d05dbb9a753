// WebMain.cpp -- the game in a browser page: the packed content, saved keys in the browser's
// storage, the web front end, and a few functions the page exports for its tests (the game's
// report as JSON, whether it takes a move, and where a cell, a tray slot or a UI element is on
// the page, and the safe area the game lays its controls out in).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/web/BrowserPrefsStore.hpp"
#include "engine/platform/web/WebFrontEnd.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/board/GridController.hpp"
#include "game/content/GameContent.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/headless/EventRecorder.hpp"
#include "game/headless/GameReport.hpp"
#include "game/headless/MovePoints.hpp"
#include "game/headless/PlayState.hpp"
#include "game/input/DragHandler.hpp"
#include "game/scene/GameScene.hpp"
#include "game/tray/SlotController.hpp"

namespace {

// The page's one game; it lives as long as the page.
struct WebGame {
    engine::Engine engine;
    game::EventRecorder events;
    engine::WebFrontEnd* front = nullptr;
    std::string answer;  // the last exported string, valid until the next call
};

WebGame* g_game = nullptr;

template <class T>
const T* Find() {
    if (!g_game || !g_game->engine.scenes.activeScene()) return nullptr;
    return g_game->engine.scene().FindObjectOfType<T>();
}

const char* Answer(std::string text) {
    g_game->answer = std::move(text);
    return g_game->answer.c_str();
}

// A point of the game's view as "[x, y]" in CSS pixels of the page, or "null".
const char* PointAnswer(const std::optional<engine::Vec2>& view) {
    if (!g_game || !g_game->front || !view) return g_game ? Answer("null") : "null";
    const engine::Vec2 css = g_game->front->ViewToCss(*view);
    return Answer(nlohmann::json::array({css.x, css.y}).dump());
}

// The insets the game was given, in canvas pixels, and the safe rectangle it lays its controls
// out in, as edges in CSS pixels of the page (origin top left).
nlohmann::ordered_json SafeAreaReport(const engine::Engine& engine, const engine::WebFrontEnd& front) {
    const engine::ScreenInsets& in = engine.screen.safeInsets;
    const engine::Rect area = engine::Canvas::SafeAreaOf(engine.screen);
    const engine::Vec2 topLeft = front.ViewToCss({area.x, area.y + area.height});
    const engine::Vec2 bottomRight = front.ViewToCss({area.x + area.width, area.y});
    return {{"insets", {{"left", in.left}, {"top", in.top}, {"right", in.right}, {"bottom", in.bottom}}},
            {"left", topLeft.x}, {"top", topLeft.y}, {"right", bottomRight.x}, {"bottom", bottomRight.y}};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* milliner_report() {
    if (!g_game) return "null";
    const engine::Engine& engine = g_game->engine;
    game::ReportExtras extras;
    if (const auto* levels = Find<game::LevelManager>()) extras.levelIndex = levels->CurrentLevelIndex();
    extras.frames = engine.time.frameCount;
    extras.gameTime = engine.time.time;
    const game::PlayerView view = game::GameView(engine, Find<game::GridController>(), Find<game::SlotController>());
    nlohmann::ordered_json report = game::GameReport(engine, g_game->events, game::GameResult(g_game->events.Events()), view, extras);
    if (g_game->front) report["safeArea"] = SafeAreaReport(engine, *g_game->front);
    return Answer(report.dump());
}

EMSCRIPTEN_KEEPALIVE const char* milliner_cell_point(int x, int y) {
    return PointAnswer(g_game ? game::CellScreenPoint(g_game->engine, {x, y}) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE const char* milliner_slot_point(int slot) {
    return PointAnswer(g_game ? game::SlotScreenPoint(g_game->engine, slot) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE const char* milliner_ui_point(const char* path) {
    return PointAnswer(g_game && path ? game::UiScreenPoint(g_game->engine, path) : std::nullopt);
}

// 1 when the game takes a move now: input open, board and tray at rest.
EMSCRIPTEN_KEEPALIVE int milliner_takes_move() {
    const auto* drag = Find<game::DragHandler>();
    const auto* content = g_game ? game::GameContent::Find(g_game->engine.assets) : nullptr;
    return drag && drag->CanClick() && content && game::BoardAtRest(Find<game::GridController>(), Find<game::SlotController>(), *content) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int milliner_frames_drawn() { return g_game && g_game->front ? g_game->front->framesDrawn() : 0; }

}  // extern "C"

int main() {
    g_game = new WebGame();
    engine::Engine& engine = g_game->engine;
    engine.log.echo = true;
    engine.prefs.SetStore(std::make_unique<engine::BrowserPrefsStore>(engine::BrowserPrefsStore::kStorageKey, engine.log));
    game::GameOptions options;
    options.contentFolder = "/content";
    std::string message;
    if (!game::SetUpGame(engine, options, message)) {
        std::fprintf(stderr, "milliner: cannot start: %s\n", message.c_str());
        return 1;
    }
    g_game->events.Attach(*game::GameContent::Find(engine.assets));
    // The front end first: the scene is built for the page's screen, not a default one.
    g_game->front = engine::WebFrontEnd::Start(engine, {}, message);
    if (!g_game->front) {
        std::fprintf(stderr, "milliner: %s\n", message.c_str());
        return 1;
    }
    engine.scenes.LoadSceneNow(game::GameScene::kBuildIndex);
    return 0;
}
