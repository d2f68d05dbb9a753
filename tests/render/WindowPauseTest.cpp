// WindowPauseTest.cpp -- the window loop's pace from the window's state: a minimised or hidden
// window neither draws nor moves the game's clock, an unfocused one draws slowly. The display
// cases open their own window (no render fixture is open while this suite runs).
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/platform/window/WindowFrontEnd.hpp"

using namespace engine;

TEST(WindowFrontEnd, PlansAFrameFromTheWindowsState) {
    struct Case {
        bool iconified, visible, focused;
        int width, height;
        bool run;
        int maxFrameRate;
        const char* what;
    };
    for (const Case& c : {
             Case{false, true, true, 540, 960, true, 0, "shown and focused: the game's own pace"},
             Case{false, true, false, 540, 960, true, WindowFrontEnd::kUnfocusedFrameRate, "behind another window: slowly"},
             Case{true, true, true, 540, 960, false, 0, "minimised"},
             Case{true, true, false, 540, 960, false, 0, "minimised without focus"},
             Case{false, false, false, 540, 960, false, 0, "hidden"},
             Case{false, true, true, 0, 0, false, 0, "no pixels"},
         }) {
        const FramePlan plan = WindowFrontEnd::PlanFrame(c.iconified, c.visible, c.focused, c.width, c.height);
        EXPECT_EQ(plan.run, c.run) << c.what;
        if (plan.run) {
            EXPECT_EQ(plan.maxFrameRate, c.maxFrameRate) << c.what;
        }
    }
}

TEST(WindowFrontEnd, AHiddenWindowStopsTheGameClockAndAShownOneRunsIt) {
    for (const bool visible : {false, true}) {
        Engine engine;
        WindowOptions options;
        options.visible = visible;
        options.width = 90;
        options.height = 160;
        if (WindowFrontEnd::Play(engine, options, 3) != 0) GTEST_SKIP() << "no display (run under xvfb-run)";
        if (visible) {
            EXPECT_EQ(engine.time.frameCount, 3) << "a shown window steps the game every pass";
            EXPECT_GT(engine.time.time, 0.0);
        } else {
            EXPECT_EQ(engine.time.frameCount, 0) << "a hidden window steps nothing";
            EXPECT_EQ(engine.time.time, 0.0) << "and its game clock stands still";
        }
    }
}
