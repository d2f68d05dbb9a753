// FrontEndTest.cpp -- the window front end's arithmetic (full view, cursor mapping, frame time)
// and the executable's command line. None of it needs a display.
#include <gtest/gtest.h>

#include "AppOptions.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/platform/window/WindowFrontEnd.hpp"

using namespace engine;

TEST(FullView, IsTheWholeFramebufferOfAnyShapeAndEmptyWhenMinimised) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    for (const Case& c : {
             Case{540, 960, {0, 0, 540, 960}},
             Case{1920, 1080, {0, 0, 1920, 1080}},  // landscape: no bars at the sides
             Case{720, 1600, {0, 0, 720, 1600}},    // taller than 9:16: no bars above and below
             Case{0, 960, {0, 0, 0, 0}},           // minimised
             Case{540, -1, {0, 0, 0, 0}},
         }) {
        const Viewport v = FullView(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(CursorToViewport, FlipsToBottomLeftOriginAndScalesForHighDensityScreens) {
    const Viewport offset{100, 0, 540, 960};  // a view that does not start at the corner
    struct Case {
        Vec2 cursor, window, framebuffer;
        Viewport viewport;
        Vec2 expected;
    };
    for (const Case& c : {
             Case{{0, 0}, {540, 960}, {540, 960}, {0, 0, 540, 960}, {0, 960}},           // top left is y = height
             Case{{270, 960}, {540, 960}, {540, 960}, {0, 0, 540, 960}, {270, 0}},      // bottom edge is y = 0
             Case{{135, 240}, {370, 480}, {740, 960}, offset, {170, 480}},              // 2x pixels, view 100 in
             Case{{10, 10}, {370, 480}, {740, 960}, offset, {-80, 940}},                // left of the view: outside it
         }) {
        const Vec2 p = CursorToViewport(c.cursor, c.window, c.framebuffer, c.viewport);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(WindowFrontEnd, FrameTimeIsRealButClampedAfterStalls) {
    const float step = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(WindowFrontEnd::ClampDeltaTime(0.0, step), step);  // first frame
    EXPECT_FLOAT_EQ(WindowFrontEnd::ClampDeltaTime(-0.5, step), step);  // a clock that went back
    EXPECT_FLOAT_EQ(WindowFrontEnd::ClampDeltaTime(0.02, step), 0.02f);
    EXPECT_FLOAT_EQ(WindowFrontEnd::ClampDeltaTime(3.0, step), WindowFrontEnd::kMaxDeltaTime);
}

TEST(AppOptions, ReadsScreenshotOptionsAndPassesTheRestOn) {
    const char* argv[] = {"milliner", "--screenshot", "out.png", "--frames", "30", "--size", "270x480", "--seed", "7"};
    app::AppOptions o;
    std::string error;
    ASSERT_TRUE(app::ParseAppOptions(9, argv, o, error)) << error;
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.passThrough, (std::vector<std::string>{"--seed", "7"}));
}

TEST(AppOptions, RejectsMalformedValuesWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    for (const Case& c : {
             Case{{"milliner", "--size", "540by960"}, "--size"},
             Case{{"milliner", "--size", "0x960"}, "--size"},
             Case{{"milliner", "--frames", "-4"}, "--frames"},
             Case{{"milliner", "--frames", "12abc"}, "--frames"},
             Case{{"milliner", "--screenshot"}, "needs a value"},
             Case{{"milliner", "--showcase", "shoes"}, "--showcase"},
         }) {
        app::AppOptions o;
        std::string error;
        EXPECT_FALSE(app::ParseAppOptions(static_cast<int>(c.args.size()), c.args.data(), o, error)) << c.args[1];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
