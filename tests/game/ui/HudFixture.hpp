// HudFixture.hpp -- the whole game scene with its HUD, driven through the real pointer and UI
// event system: taps and holds at screen points, and the level played to its end.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/LevelDataSo.hpp"
#include "game/input/DragHandler.hpp"
#include "game/presentation/TransitionData.hpp"
#include "game/ui/LevelCompletedScreenController.hpp"
#include "game/ui/LevelFailScreenController.hpp"
#include "game/ui/SettingsManager.hpp"
#include "game/ui/SingleSettingButton.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game::testing {

struct HudFixture : PlayFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HudFixture(const std::function<void(GameHarness&)>& prepare = {}) : PlayFixture(false, prepare) {}

    // Whole frames in `seconds` of game time.
    static int Frames(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    // Runs until the goal bar has started the level and the board takes input.
    void WaitForLevelStart() {
        ASSERT_TRUE(game.TickUntil([&] { return game.Find<DragHandler>()->CanClick(); }, 600)) << "the level never started";
    }

    UIManager& hud() { return *game.Find<UIManager>(); }
    SettingsManager& settings() { return *game.Find<SettingsManager>(); }
    LevelCompletedScreenController& completedScreen() { return *game.Find<LevelCompletedScreenController>(); }
    LevelFailScreenController& failScreen() { return *game.Find<LevelFailScreenController>(); }

    static float Alpha(const UIScreenControllerBase& screen) { return screen.GetComponent<engine::CanvasGroup>()->alpha(); }
    static float Scale(const UIScreenControllerBase& screen) { return screen.transform().localScale().x; }
    static float ButtonScale(const UIScreenControllerBase& screen) { return screen.buttonRectTransform->localScale().x; }

    // Where a UI element shows on the screen: a UI element's world position is its screen position.
    static engine::Vec2 Centre(const engine::RectTransform& rt) {
        const auto corners = rt.WorldCorners();
        return (engine::Vec2(corners[0]) + engine::Vec2(corners[2])) * 0.5f;
    }

    // A tap: down in one frame, up in the next, at the element's centre.
    void Tap(const engine::RectTransform& rt) {
        pointer.Press(Centre(rt)).Release();
        RunPointer();
    }
    void Tap(const engine::Component& c) { Tap(static_cast<const engine::RectTransform&>(c.transform())); }

    bool AScreenIsOpen() { return Scale(completedScreen()) > 0.0f || Scale(failScreen()) > 0.0f; }
    // Runs until the board is at rest, or stops at once when the level ends.
    void SettleOrEnd() {
        game.TickUntil([&] { return game.engine.tweens.ActiveCount() == 0 || AScreenIsOpen(); });
    }

    // Waits for a result screen's opening to finish: opaque, with its button at full size.
    void WaitUntilOpen(const UIScreenControllerBase& screen) {
        ASSERT_TRUE(game.TickUntil([&] { return Alpha(screen) == 1.0f && ButtonScale(screen) == 1.0f; }, 300))
            << screen.gameObject().name() << " never finished opening";
    }
};

// The first level, with its tray and goals replaced, played from a fresh start of the game.
inline std::function<void(GameHarness&)> FirstLevel(std::vector<HatGroupProperties> own, std::vector<LevelRequirement> goals) {
    return [own, goals](GameHarness& game) {
        TransitionData::isTransitionIn = true;
        LevelDataSo& level = *game.content().levels.at("level_01");
        level.hatGroupPropertiesList = own;
        level.levelRequirementsList = goals;
    };
}

inline HatGroupProperties Stack(std::vector<HatLevel> entries) { return HatGroupProperties{std::move(entries)}; }

// Two stacks of three level-0 hats gather into six and meet the one goal of five. The level
// players stop as soon as the level has ended.
inline std::function<void(GameHarness&)> CompletableLevel() {
    return FirstLevel({Stack({{0, 3}}), Stack({{0, 3}}), Stack({{1, 1}})}, {{0, 5}});
}
inline void CompleteLevel(HudFixture& f) {
    f.WaitForLevelStart();
    f.Drag(f.SlotPoint(0), {f.CellPoint(0, 0)});
    f.Settle();
    f.Drag(f.SlotPoint(1), {f.CellPoint(1, 0)});
    f.SettleOrEnd();
}

// Six single hats of six levels fill the six cells without a transfer or a merge.
inline std::function<void(GameHarness&)> FailingLevel() {
    std::vector<HatGroupProperties> own;
    for (int level : {1, 2, 3, 4, 5, 6}) own.push_back(Stack({{level, 1}}));
    return FirstLevel(own, {{0, 7}});
}
inline void FailLevel(HudFixture& f) {
    f.WaitForLevelStart();
    const std::vector<engine::Vec2i> cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        f.Drag(f.SlotPoint(static_cast<int>(i % 3)), {f.CellPoint(cells[i].x, cells[i].y)});
        f.SettleOrEnd();
    }
}

}  // namespace game::testing
