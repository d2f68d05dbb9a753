// LayoutPreview.cpp -- the game scene with a layout under test, drawn by the game's renderer.
#include "tools/layout/LayoutPreview.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/GameContent.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/input/DragHandler.hpp"
#include "game/scene/GameScene.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

#ifdef MILLINER_HAS_WINDOW
#include "engine/platform/window/OffscreenFrames.hpp"
#endif

namespace game::tools {

namespace {

constexpr double kMaxSeconds = 20.0;  // the opening takes about two
constexpr int kSettleFrames = 45;     // the level label and the tray's groups come to rest

#ifdef MILLINER_HAS_WINDOW
// The level whose tray and goals are drawn: a level of the content by name, else a level file.
const LevelDataSo* FindLevel(GameContent& content, const std::string& level, std::string& error) {
    if (const LevelDataSo* named = content.FindLevel(level)) return named;
    ContentDiagnostics diagnostics;
    if (!ContentLoader::LoadTestLevel(level, content, diagnostics)) {
        error = "--level " + level + ": neither a level of the content nor a level file that loads:\n" + diagnostics.ErrorText();
        return nullptr;
    }
    return content.testLevelDataSo;
}

bool LevelOpened(engine::Engine& engine) {
    const DragHandler* drag = engine.scenes.activeScene() ? engine.scene().FindObjectOfType<DragHandler>() : nullptr;
    return drag && drag->CanClick();
}
#endif

}  // namespace

bool LayoutPreview::Available() {
#ifdef MILLINER_HAS_WINDOW
    return true;
#else
    return false;
#endif
}

bool LayoutPreview::Render(const PreviewRequest& request, std::string& error, bool& noDisplay) {
    noDisplay = false;
#ifndef MILLINER_HAS_WINDOW
    (void)request;
    error = "this build has no window front end to draw with";
    noDisplay = true;
    return false;
#else
    engine::Engine engine;
    // A returning player: no tutorial hand over the board.
    engine.prefs.SetInt(PlayerPrefsManager::DragDropTutorialKey, 1);
    GameOptions options;
    options.contentFolder = request.content;
    if (!SetUpGame(engine, options, error)) return false;
    GameContent& content = *GameContent::Find(engine.assets);

    auto layout = std::make_unique<GridControllerDataSo>();
    layout->gridControllerData = request.layout;
    const GridControllerDataSo* board = layout.get();
    content.layouts["preview:" + request.layoutName] = std::move(layout);

    auto level = std::make_unique<LevelDataSo>();
    if (!request.level.empty()) {
        const LevelDataSo* shown = FindLevel(content, request.level, error);
        if (!shown) return false;
        *level = *shown;
        // A level of the list is labelled with its number, as a player meets it.
        for (std::size_t i = 0; i < content.levelDatas.size(); ++i)
            if (content.levelDatas[i] == shown) engine.prefs.SetInt(PlayerPrefsManager::LevelKey, static_cast<int>(i));
    } else {
        // Two weights so the tray can draw; its groups are hidden below.
        level->hatProbabilities = {HatProbability{0, 1, 0.0f, 0.0f}, HatProbability{1, 1, 0.0f, 0.0f}};
    }
    level->gridControllerDataSo = board;
    content.testLevelDataSo = level.get();
    content.isTesting = true;
    content.levels["preview"] = std::move(level);

    engine::OffscreenFrames frames;
    if (!frames.Open(engine, request.width, request.height, error)) {
        noDisplay = true;
        return false;
    }
    engine.scenes.LoadSceneNow(GameScene::kBuildIndex);
    while (!LevelOpened(engine) && engine.time.time < kMaxSeconds) engine.Tick(engine.FixedStep());
    for (int i = 0; i < kSettleFrames; ++i) engine.Tick(engine.FixedStep());
    if (request.level.empty())
        if (SlotController* tray = engine.scene().FindObjectOfType<SlotController>())
            for (SingleSlot* slot : tray->_slotList) slot->gameObject().SetActive(false);
    frames.Draw(engine);
    if (!frames.Save(request.output.string(), error)) return false;
    return true;
#endif
}

}  // namespace game::tools
