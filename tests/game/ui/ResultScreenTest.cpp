// ResultScreenTest.cpp -- the result screens in the game scene: opened by the end of a level,
// their opening chain, holding a finger to look through them, and their buttons reloading the
// scene once however often they are tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/ConfettiController.hpp"
#include "game/presentation/SceneTransitionManager.hpp"
#include "tests/game/ui/HudFixture.hpp"

namespace game {
namespace {

using engine::Vec2;
using testing::HudFixture;

// A level's end is reached in two ways here: by raising the event on LevelEventSo, where just the
// screens matter, or by playing the board out, where confetti, the saved level and scene loads are
// checked too. The Ending and PlayedLevel tables let one test body serve both screens. The opening
// chain is recorded as one sample a frame and its timings are worked out afterwards. Tests wait
// for the level to start before ending it, and those that tap a button first wait for the screen
// to be fully open.
constexpr double kFrame = HudFixture::kFrame;
// A point on a screen's backdrop, clear of its title and button.
constexpr Vec2 kBackdrop{150.0f, 1400.0f};

// One way for a level to end. The screens are given as functions of the fixture because each pass
// of the loop builds a new scene with new controllers.
struct Ending {
    const char* name;
    std::function<void(LevelEventSo&)> raise;
    std::function<UIScreenControllerBase&(HudFixture&)> opened;
    std::function<UIScreenControllerBase&(HudFixture&)> other;
};

// Built on the first call and shared afterwards. That works across fixtures because the lambdas
// capture nothing.
const std::vector<Ending>& Endings() {
    static const std::vector<Ending> endings = {
        {"completed", [](LevelEventSo& e) { e.InvokeOnLevelCompleted(); },
         [](HudFixture& f) -> UIScreenControllerBase& { return f.completedScreen(); },
         [](HudFixture& f) -> UIScreenControllerBase& { return f.failScreen(); }},
        {"failed", [](LevelEventSo& e) { e.InvokeOnLevelFailed(); },
         [](HudFixture& f) -> UIScreenControllerBase& { return f.failScreen(); },
         [](HudFixture& f) -> UIScreenControllerBase& { return f.completedScreen(); }},
    };
    return endings;
}

// The state of an opening screen after one frame, with t in seconds since the end of the level was
// raised.
struct Sample {
    double t;
    float alpha;
    Vec2 title;
    float button;
};

// The time of the first sample from which `atEnd` holds to the last.
template <class P>
double SettledAt(const std::vector<Sample>& samples, P atEnd) {
    // Walking back from the end skips a value that touches its goal and leaves again: for alphas
    // 0.9, 1, 0.8, 1, 1 the answer is the time of the fourth sample, not the second.
    std::size_t i = samples.size();
    while (i > 0 && atEnd(samples[i - 1])) --i;
    // If even the last sample fails the condition, the huge time makes the comparison with the
    // expected duration fail.
    return i < samples.size() ? samples[i].t : 1e9;
}
// The counterpart of SettledAt for the start of a movement: one sample that differs from the start
// value is enough.
template <class P>
double FirstAt(const std::vector<Sample>& samples, P holds) {
    for (const Sample& s : samples)
        if (holds(s)) return s.t;
    return 1e9;
}

TEST(ResultScreens, TheLevelsEndOpensItsScreenWithAFadeThenTheTitleThenTheButton) {
    for (const Ending& ending : Endings()) {
        SCOPED_TRACE(ending.name);
        HudFixture f;
        f.WaitForLevelStart();
        UIScreenControllerBase& screen = ending.opened(f);
        UIScreenControllerBase& other = ending.other(f);
        EXPECT_EQ(HudFixture::Scale(screen), 0.0f) << "hidden until the level ends";
        EXPECT_EQ(HudFixture::Alpha(screen), 0.0f);
        // The start values are taken before the event, since the first movement is found by
        // comparing with them.
        const Vec2 titleStart = screen.txtRectTransform->anchoredPosition();
        const Vec2 target = screen.txtTargetTransform->anchoredPosition();
        const float buttonStart = HudFixture::ButtonScale(screen);

        ending.raise(f.game.content().levelEventSo);
        // No frame has run since the event, so the screen must take its full scale inside the call
        // itself and leave the appearing to the alpha.
        EXPECT_EQ(HudFixture::Scale(screen), 1.0f);
        const double t0 = f.engine().time.time;
        std::vector<Sample> samples;
        // The chain takes 0.35 + 1.0 + 0.25 = 1.6 s, so two seconds leave a stretch at the end in
        // which the final values must hold.
        for (int i = 0; i < HudFixture::Frames(2.0); ++i) {
            f.game.Tick();
            samples.push_back({f.engine().time.time - t0, HudFixture::Alpha(screen), screen.txtRectTransform->anchoredPosition(),
                               HudFixture::ButtonScale(screen)});
        }
        const double fadeEnd = SettledAt(samples, [](const Sample& s) { return s.alpha == 1.0f; });
        const double titleStarts = FirstAt(samples, [&](const Sample& s) { return s.title != titleStart; });
        // The title may pass over its mark before it comes to rest, so its end is the time from
        // which it stays there. The small distance allows for float rounding.
        const double titleEnd = SettledAt(samples, [&](const Sample& s) { return glm::distance(s.title, target) < 0.01f; });
        const double buttonStarts = FirstAt(samples, [&](const Sample& s) { return s.button != buttonStart; });
        const double buttonEnd = SettledAt(samples, [](const Sample& s) { return s.button == 1.0f; });

        EXPECT_NEAR(fadeEnd, 0.35, 2 * kFrame);
        EXPECT_GE(titleStarts, fadeEnd) << "the title waits for the fade";
        EXPECT_NEAR(titleEnd - fadeEnd, 1.0, 2 * kFrame);
        EXPECT_GE(buttonStarts, titleEnd) << "the button waits for the title";
        EXPECT_NEAR(buttonEnd - titleEnd, 0.25, 2 * kFrame);
        // The fade has the default ease, OutQuad: well past half at half its time.
        const Sample& midFade = *std::min_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
            // No frame falls on 0.175 s: the nearest are the tenth and eleventh, at about 0.167
            // and 0.183 s.
            return std::abs(a.t - 0.175) < std::abs(b.t - 0.175);
        });
        // OutQuad gives 1 - (1 - p)^2, so about 0.73 and 0.77 at those two frames. A linear fade
        // would stand near 0.5 and fall below the lower bound.
        EXPECT_GT(midFade.alpha, 0.62f);
        EXPECT_LT(midFade.alpha, 0.9f);

        EXPECT_EQ(HudFixture::Scale(other), 0.0f) << "the other screen stays hidden";
        EXPECT_EQ(HudFixture::Alpha(other), 0.0f);
    }
}

TEST(ResultScreens, HoldingAFingerLooksThroughTheScreenAndLiftingItFadesBackIn) {
    HudFixture f;
    f.WaitForLevelStart();
    f.game.content().levelEventSo.InvokeOnLevelCompleted();
    UIScreenControllerBase& screen = f.completedScreen();
    f.WaitUntilOpen(screen);

    // One screen, hold after hold: each hold starts afresh from the opaque screen.
    struct Hold {
        double seconds;
        float alpha;
    };
    // The alpha drops by 3 a second: a sixth of a second takes it to 0.5, a third to 0, and a
    // longer hold keeps it there. The last row repeats the first to show that the long hold before
    // it leaves nothing over.
    for (const Hold& hold : {Hold{1.0 / 6.0, 0.5f}, Hold{1.0 / 3.0, 0.0f}, Hold{1.0, 0.0f}, Hold{1.0 / 6.0, 0.5f}}) {
        SCOPED_TRACE("hold of " + std::to_string(hold.seconds) + " s");
        // The press takes a frame itself, so a hold of 1/6 s is one press and nine held frames.
        // One frame more or less would shift the alpha by 0.05, far beyond the tolerance.
        f.pointer.Press(kBackdrop).Hold(HudFixture::Frames(hold.seconds) - 1);
        f.RunPointer();
        EXPECT_TRUE(screen.IsPressing());
        EXPECT_NEAR(HudFixture::Alpha(screen), hold.alpha, 1e-4f);

        f.pointer.Release();
        f.RunPointer();
        EXPECT_FALSE(screen.IsPressing());
        int frames = 0;
        // The limit of 60 frames turns a screen that stays transparent into a failed check instead
        // of an endless loop.
        while (HudFixture::Alpha(screen) < 1.0f && frames < 60) {
            f.game.Tick();
            ++frames;
            // Nine frames are half of the 0.3 s. From 0.5 the alpha should then be 0.75, and from
            // 0 it should be 0.5.
            if (frames == HudFixture::Frames(0.15)) {
                EXPECT_NEAR(HudFixture::Alpha(screen), hold.alpha + (1.0f - hold.alpha) * 0.5f, 0.06f) << "linear";
            }
        }
        // The duration is the same for a half and a full fade, so the speed depends on where the
        // alpha stood at the release.
        EXPECT_NEAR(frames * kFrame, 0.3, 1.5 * kFrame) << "back to opaque in 0.3 s";
    }
    // A click on this screen's button would have saved level 1.
    EXPECT_EQ(f.engine().prefs.GetInt("Level"), 0) << "holding on the backdrop clicks nothing";
}

TEST(ResultScreens, AHoldRightAfterAReleaseStartsFromNothing) {
    HudFixture f;
    f.WaitForLevelStart();
    f.game.content().levelEventSo.InvokeOnLevelFailed();
    UIScreenControllerBase& screen = f.failScreen();
    f.WaitUntilOpen(screen);
    // The second press comes in the frame after the release, while the fade back in has hardly
    // begun.
    f.pointer.Press(kBackdrop).Hold(HudFixture::Frames(0.5)).Release().Press(kBackdrop);
    f.RunPointer();
    // After one frame the duration is three times the frame time, which matches the hold of a
    // third of a second that empties the alpha. Time left over from the first hold would make it
    // far larger.
    EXPECT_NEAR(screen.PointerDownDuration(), f.engine().time.deltaTime * 3.0f, 1e-6f);
}

// The lift starts a fade of its own while the opening fade, which the title waits for, is still
// under way. The rest of the chain must come all the same.
TEST(ResultScreens, ALiftedFingerDuringTheOpeningFadeStillLetsTheTitleAndButtonIn) {
    HudFixture f;
    f.WaitForLevelStart();
    f.game.content().levelEventSo.InvokeOnLevelCompleted();
    UIScreenControllerBase& screen = f.completedScreen();
    const double opened = f.engine().time.time;
    f.game.Tick(3);
    // With the three frames before it, this makes 3 + 1 + 3 + 1 = 8 frames, or about 0.13 s.
    f.pointer.Press(kBackdrop).Hold(3).Release();
    f.RunPointer();
    // A release after the fade would let the test pass without touching the case it is for, so it
    // stops here.
    ASSERT_LT(f.engine().time.time - opened, 0.35) << "released inside the fade";
    f.WaitUntilOpen(screen);
    // WaitUntilOpen looks at the alpha and the button, so the title's place needs a check of its
    // own.
    EXPECT_LT(glm::distance(screen.txtRectTransform->anchoredPosition(), screen.txtTargetTransform->anchoredPosition()), 0.01f);
}

TEST(ResultScreens, ClosingFadesTheScreenOutAndThenHidesIt) {
    HudFixture f;
    f.WaitForLevelStart();
    f.game.content().levelEventSo.InvokeOnLevelCompleted();
    UIScreenControllerBase& screen = f.completedScreen();
    f.WaitUntilOpen(screen);
    screen.CloseScreen();
    // The fade is 21 frames long. The checks sit on either side of its end, after 19 frames and
    // after 22.
    f.game.Tick(HudFixture::Frames(0.35) - 2);
    EXPECT_GT(HudFixture::Alpha(screen), 0.0f);
    // A scale of 0 any earlier would cut the fade off from view.
    EXPECT_EQ(HudFixture::Scale(screen), 1.0f) << "shown until the fade is over";
    f.game.Tick(3);
    EXPECT_EQ(HudFixture::Alpha(screen), 0.0f);
    EXPECT_EQ(HudFixture::Scale(screen), 0.0f);
}

// The list is a copy, but its pointers lead to the particle systems of the scene's own controller.
std::vector<engine::ParticleSystem*> Confetti(HudFixture& f) { return f.game.Find<ConfettiController>()->confettiParticleSystems; }

int PlayingBursts(HudFixture& f) {
    int n = 0;
    for (const engine::ParticleSystem* burst : Confetti(f)) n += burst->isPlaying();
    return n;
}

// A level together with the moves that end it. The two belong together, because play drags from
// slots to cells chosen for the tray that prepare sets up.
struct PlayedLevel {
    const char* name;
    std::function<void(testing::GameHarness&)> prepare;
    void (*play)(HudFixture&);
    bool completed;
};

const std::vector<PlayedLevel>& PlayedLevels() {
    static const std::vector<PlayedLevel> levels = {
        {"completed", testing::CompletableLevel(), &testing::CompleteLevel, true},
        {"failed", testing::FailingLevel(), &testing::FailLevel, false},
    };
    return levels;
}

// The two controllers are different types, so a conditional expression would not find the common
// base by itself; the return type does the conversion.
UIScreenControllerBase& ScreenOf(HudFixture& f, bool completed) {
    if (completed) return f.completedScreen();
    return f.failScreen();
}

TEST(ResultScreens, APlayedLevelOpensItsScreenAndItsButtonLoadsTheNextLevelOrTheSameAgain) {
    for (const PlayedLevel& level : PlayedLevels()) {
        SCOPED_TRACE(level.name);
        HudFixture f(level.prepare);
        // This fixes the starting point for the label checked after the reload.
        EXPECT_EQ(f.hud().levelTxt->text, "Level: 1");
        level.play(f);
        UIScreenControllerBase& screen = ScreenOf(f, level.completed);
        EXPECT_EQ(HudFixture::Scale(screen), 1.0f) << "opened";
        EXPECT_EQ(HudFixture::Scale(ScreenOf(f, !level.completed)), 0.0f) << "the other stays hidden";
        // The burst count is read half a second into the screen, and for the failed level the same
        // wait gives a wrong burst time to show.
        f.game.Tick(HudFixture::Frames(0.5) + 1);
        EXPECT_EQ(PlayingBursts(f), level.completed ? 3 : 0) << "confetti celebrates only a completion";

        f.WaitUntilOpen(screen);
        // Loads are counted from here because building the fixture may have loaded scenes already.
        const int loads = f.engine().scenes.loadCount();
        f.Tap(*screen.buttonRectTransform);
        // The level is saved by the tap itself, before the scene reloads; a failed level leaves it
        // at 0.
        EXPECT_EQ(f.engine().prefs.GetInt("Level"), level.completed ? 1 : 0);
        ASSERT_TRUE(f.game.TickUntil([&] { return f.engine().scenes.loadCount() == loads + 1; }, 200)) << "the scene reloads";
        f.game.Tick(2);
        EXPECT_EQ(f.hud().levelTxt->text, level.completed ? "Level: 2" : "Level: 1");
        // The screens are looked up afresh, since the reference taken before the tap belongs to
        // the scene that was replaced.
        EXPECT_EQ(HudFixture::Scale(f.completedScreen()), 0.0f) << "fresh screens, hidden";
        EXPECT_EQ(HudFixture::Scale(f.failScreen()), 0.0f);
    }
}

TEST(ResultScreens, ADoubleTapOnAResultButtonReloadsOnce) {
    for (const PlayedLevel& level : PlayedLevels()) {
        SCOPED_TRACE(level.name);
        HudFixture f(level.prepare);
        level.play(f);
        UIScreenControllerBase& screen = ScreenOf(f, level.completed);
        f.WaitUntilOpen(screen);
        const int loads = f.engine().scenes.loadCount();
        // The position is copied once, so both taps land on the same point whatever the button
        // does in between.
        const Vec2 button = HudFixture::Centre(*screen.buttonRectTransform);
        // Four frames in a row: the second click arrives while the reload asked for by the first
        // may still be waiting.
        f.pointer.Press(button).Release().Press(button).Release();
        f.RunPointer();
        EXPECT_EQ(f.engine().prefs.GetInt("Level"), level.completed ? 1 : 0) << "the level goes up once";

        // The new scene uncovers itself and starts its level, and nothing reloads it again.
        f.WaitForLevelStart();
        EXPECT_EQ(f.engine().scenes.loadCount(), loads + 1);
        // The panel must be back off the screen, or it would cover the new level.
        EXPECT_EQ(SceneTransitionManager::Instance->transitionPanel->localPosition().x, SceneTransitionManager::kOffScreenX);
        // Four more seconds give a second reload, queued behind the first, the time to show
        // itself.
        f.game.Tick(HudFixture::Frames(4.0));
        EXPECT_EQ(f.engine().scenes.loadCount(), loads + 1);
    }
}

}  // namespace
}  // namespace game
