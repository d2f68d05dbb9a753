// SceneTransitionTest.cpp -- the scene wipe: the first scene uncovers itself with both UI
// events, a reload's covering wipe raises none, the direction flag survives the reload, the
// wipe stays invisible until it first runs, its colour, and a second manager in one scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/Ease.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/presentation/SceneTransitionManager.hpp"
#include "game/presentation/TransitionData.hpp"
#include "tests/game/hats/StacksOnBoard.hpp"

namespace game {
namespace {

using testing::EventTimes;
using testing::GameHarness;
using testing::StacksContent;
using testing::StacksOnBoard;

// The harness is declared first because both event recorders are built from its engine and
// content; members are constructed in declaration order and destroyed in reverse.
struct WipeWorld {
    GameHarness game{StacksContent({{3, 2}})};
    EventTimes<> started{game.engine, game.content().uiEventSo.OnTransitionStarted};
    EventTimes<> ended{game.engine, game.content().uiEventSo.OnTransitionEnded};

    // Looked up through Instance on each call, so after a reload the same helper reaches the new
    // scene's manager. A reference taken from it earlier still means the old one.
    SceneTransitionManager& Manager() const { return *SceneTransitionManager::Instance; }
    float PanelX() const { return Manager().transitionPanel->localPosition().x; }
    double Now() const { return game.engine.time.time; }

    // Ticks while `running`, checking each frame that the panel follows the 1.5 s OutCubic from
    // `from` to `to` on a clock that started at `begin`.
    void FollowWipe(double begin, float from, float to, const std::function<bool()>& running) {
        // The 3 s limit, twice the length of a wipe, ends the loop if `running` stays true. The
        // caller's own checks on counts and times then report the failure.
        while (running() && Now() - begin < 3.0) {
            game.Tick();
            // Clamped to 1 so that a frame past the end is compared with the final position.
            // Halfway, at 0.75 s, u is 0.5 and OutCubic gives 1 - 0.5^3 = 0.875, so the panel
            // should already have covered 87.5% of its path.
            const float u = std::min(1.0f, static_cast<float>((Now() - begin) / 1.5));
            EXPECT_NEAR(PanelX(), from + (to - from) * engine::EaseValue(engine::Ease::OutCubic, u), 0.05f) << "at " << Now() - begin;
        }
    }
};

TEST(SceneTransition, TheFirstSceneUncoversItselfWithBothEvents) {
    WipeWorld w;
    w.game.Load();
    SceneTransitionManager& manager = w.Manager();
    EXPECT_EQ(manager.transform().localScale(), engine::Vec3(0.0f)) << "invisible until the first wipe";
    EXPECT_EQ(manager.transitionImage->color, w.game.content().uiEventSo.transitionColor);

    // One tick after loading is enough to scale the panel's owner up and put the panel at 0.
    // `begin` is read after this tick, which is why the started event is expected one frame later
    // and the ended event 1.5 s later.
    w.game.Tick();  // start-up: the wipe begins, covering the screen
    EXPECT_EQ(manager.transform().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(w.PanelX(), 0.0f);
    EXPECT_FALSE(TransitionData::isTransitionIn);
    const double begin = w.Now();

    // The loop stops on the frame in which the ended event is counted, so the final position can
    // be checked exactly straight afterwards.
    w.FollowWipe(begin, 0.0f, SceneTransitionManager::kOffScreenX, [&] { return w.ended.count() == 0; });
    ASSERT_EQ(w.started.count(), 1);
    ASSERT_EQ(w.ended.count(), 1);
    EXPECT_NEAR(w.started.times[0] - begin, StacksOnBoard::kFrame, 1e-4) << "raised as the wipe begins";
    EXPECT_NEAR(w.ended.times[0] - begin, 1.5, 1e-4);
    EXPECT_EQ(w.PanelX(), SceneTransitionManager::kOffScreenX);
    // Two more seconds, longer than a whole wipe, would reveal a second wipe or a repeated event.
    w.game.Tick(120);
    EXPECT_EQ(w.started.count(), 1);
    EXPECT_EQ(w.ended.count(), 1);
    EXPECT_EQ(manager.transform().localScale(), engine::Vec3(1.0f)) << "never hidden again";
}

// Follows the direction flag through one full cycle: true when the covering wipe is called, still
// true in the freshly loaded scene, false once that scene starts its own wipe.
TEST(SceneTransition, AReloadCoversSilentlyAndTheNextSceneUncoversAgain) {
    WipeWorld w;
    w.game.Load();
    // The start-up wipe has to be over first; otherwise two wipes would move the same panel, and
    // the event counts checked below would not yet stand at 1.
    ASSERT_TRUE(w.game.TickUntil([&] { return w.ended.count() == 1; }));
    // A Ref can be asked whether its target still exists, which the check after the reload needs;
    // a plain reference would dangle by then.
    const engine::Ref<SceneTransitionManager> first = SceneTransitionManager::Instance;

    // What the game manager does before a reload.
    const double begin = w.Now();
    // The call itself flips the flag and moves the panel to its start on the negative side, before
    // any tick. The task is kept because done() is the sign that a covering wipe has ended: it
    // raises no event to wait for.
    engine::Task<void> cover = w.Manager().TransitionAsync(false);
    EXPECT_TRUE(TransitionData::isTransitionIn) << "flipped before the wipe starts";
    EXPECT_EQ(w.PanelX(), -SceneTransitionManager::kOffScreenX);
    w.FollowWipe(begin, -SceneTransitionManager::kOffScreenX, 0.0f, [&] { return !cover.done(); });
    ASSERT_TRUE(cover.done());
    EXPECT_NEAR(w.Now() - begin, 1.5, 1e-4);
    EXPECT_EQ(w.PanelX(), 0.0f);
    EXPECT_EQ(w.started.count(), 1) << "the covering wipe raises no event";
    EXPECT_EQ(w.ended.count(), 1);

    // The request is carried out by the next tick, which replaces the scene. The start-up wipe
    // comes one tick later, and the gap between the two is where the flag can be seen to have
    // outlived the old scene.
    w.game.RequestReload();
    w.game.Tick();
    ASSERT_FALSE(first.alive());
    ASSERT_TRUE(SceneTransitionManager::Instance.alive()) << "the new scene's manager took over";
    EXPECT_TRUE(TransitionData::isTransitionIn) << "the flag outlived the scene";

    w.game.Tick();  // the new scene's start-up wipe goes out, not in
    EXPECT_FALSE(TransitionData::isTransitionIn);
    EXPECT_EQ(w.PanelX(), 0.0f);
    const double again = w.Now();
    // The recorders keep counting across the reload, so the new scene's events bring both totals
    // from 1 to 2.
    w.FollowWipe(again, 0.0f, SceneTransitionManager::kOffScreenX, [&] { return w.ended.count() < 2; });
    EXPECT_EQ(w.started.count(), 2);
    EXPECT_EQ(w.ended.count(), 2);
}

// The colour is changed again right after loading. Violet must still be there ten ticks later,
// which shows that neither the start-up nor the running wipe reads the setting again.
TEST(SceneTransition, TheColourIsReadWhenTheSceneIsMade) {
    WipeWorld w;
    const engine::Color violet{0.5f, 0.0f, 1.0f, 1.0f};
    w.game.content().uiEventSo.transitionColor = violet;
    w.game.Load();
    w.game.content().uiEventSo.transitionColor = engine::Color{0, 1, 0, 1};
    w.game.Tick(10);
    EXPECT_EQ(w.Manager().transitionImage->color, violet);
}

TEST(SceneTransition, ASecondManagerInTheSceneRemovesItself) {
    WipeWorld w;
    w.game.Load();
    w.game.Tick(2);
    SceneTransitionManager& first = w.Manager();
    // Saved because starting a wipe flips the flag; an unchanged value afterwards is the evidence
    // that the second manager started none.
    const bool flag = TransitionData::isTransitionIn;

    engine::GameObject& extra = w.game.engine.scene().CreateObject<engine::RectTransform>("SecondTransition");
    auto& secondManager = extra.AddComponent<SceneTransitionManager>();
    engine::GameObject& panel = w.game.engine.scene().CreateObject<engine::RectTransform>("SecondPanel", &extra.transform());
    secondManager.transitionPanel = static_cast<engine::RectTransform*>(&panel.transform());
    secondManager.uiEventSo = &w.game.content().uiEventSo;
    // Held as a Ref because the object is expected to be destroyed during the ticks below, after
    // which `extra` and `secondManager` must not be used.
    const engine::Ref<engine::GameObject> second = &extra;
    w.game.Tick(2);
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(SceneTransitionManager::Instance.get(), &first);
    EXPECT_EQ(TransitionData::isTransitionIn, flag) << "the second one ran no wipe";
}

}  // namespace
}  // namespace game
