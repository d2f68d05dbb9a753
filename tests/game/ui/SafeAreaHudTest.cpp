// SafeAreaHudTest.cpp -- the game scene on phones with a notch and a home bar, upright and
// turned: the level label, the settings button, the goal bar, the tutorial caption, the banner
// strip, the board and the tray all lie in the safe area, and a result screen's title and
// button do too while its backdrop still covers the whole screen; insets that change alone
// frame the board again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/presentation/BoardFraming.hpp"
#include "tests/game/ui/HudFixture.hpp"

namespace game {
namespace {

using engine::Rect;
using testing::HudFixture;

// Each test sets a screen size and insets on the engine, lets the scene lay itself out, and
// compares rectangles in screen pixels with the safe area computed from the same screen.
// Containment is checked in steps: the block bounds in the play area, and the play area in the
// safe area. The first test sets the screen before the fixture is ready, the second changes the
// insets on a running level. Positions are read after the slides and the opening chain have ended.
struct Phone {
    const char* name;
    int width, height;
    engine::ScreenInsets insets;
};

// The insets stand in the order left, top, right, bottom. Upright they leave 1170 x 2289 pixels
// (2532 - 141 - 102), turned they leave 2250 x 1107.
const Phone kPhones[] = {
    {"upright", 1170, 2532, {0, 141, 0, 102}},
    {"turned, notch on the left", 2532, 1170, {141, 0, 141, 63}},
};

// Corners 0 and 2 are opposite, with the lower x and y at corner 0, so the size comes out positive
// for an element that is neither turned nor mirrored.
Rect ScreenRect(const engine::RectTransform& rt) {
    const auto c = rt.WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Touching edges count as inside, and half a pixel of overhang is forgiven to absorb rounding in
// the layout: an inner left edge at -0.3 passes against an outer one at 0.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

// A missing object and one without a RectTransform both throw. GoogleTest's ASSERT macros need a
// function that returns void, while an exception ends the test from here with the element's name.
const engine::RectTransform& Element(HudFixture& f, const char* name) {
    const engine::GameObject* obj = f.game.engine.scene().Find(name);
    const auto* rt = obj ? dynamic_cast<const engine::RectTransform*>(&obj->transform()) : nullptr;
    if (!rt) throw std::runtime_error(std::string("no UI element ") + name);
    return *rt;
}

TEST(SafeAreaHud, EverythingThePlayerReadsOrTouchesLiesInTheSafeAreaAndTheBackdropCoversTheScreen) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        HudFixture f([&](testing::GameHarness& g) {
            // The screen is set in the prepare callback so that the level starts with these insets
            // and has no earlier layout to correct.
            g.engine.screen = {phone.width, phone.height, 0.0f, phone.insets};
            g.engine.prefs.DeleteKey(PlayerPrefsManager::DragDropTutorialKey);  // the caption shows
        });
        f.WaitForLevelStart();
        f.game.Tick(HudFixture::Frames(1.0));  // the label and the settings button slide in
        const Rect safe = engine::Canvas::SafeAreaOf(f.game.engine.screen);
        for (const char* name : {"LevelText", "SettingsButton", "RequirementBar", "TutorialText", "BannerArea"}) {
            const Rect r = ScreenRect(Element(f, name));
            EXPECT_TRUE(Inside(r, safe)) << name << " at " << Describe(r) << " is outside the safe area " << Describe(safe);
        }
        const BoardFraming& framing = *f.game.Find<BoardFraming>();
        EXPECT_TRUE(Inside(framing.PlayArea(), safe)) << "the play area " << Describe(framing.PlayArea());
        // Together with the check above, this puts the board and the tray in the safe area, within
        // the slack of the two checks.
        EXPECT_TRUE(Inside(framing.BlockBounds(), framing.PlayArea())) << "the board, its stacks and the tray " << Describe(framing.BlockBounds());

        f.game.content().levelEventSo.InvokeOnLevelCompleted();
        f.WaitUntilOpen(f.completedScreen());
        f.game.Tick(HudFixture::Frames(1.0));  // the title has bounced onto its mark
        const UIScreenControllerBase& screen = f.completedScreen();
        EXPECT_TRUE(Inside(ScreenRect(*screen.txtRectTransform), safe)) << "the title " << Describe(ScreenRect(*screen.txtRectTransform));
        EXPECT_TRUE(Inside(ScreenRect(*screen.buttonRectTransform), safe)) << "the button";
        const Rect whole{0.0f, 0.0f, static_cast<float>(phone.width), static_cast<float>(phone.height)};
        // The backdrop is taken to be the screen's first child, so this check depends on the order
        // of children in the scene.
        const Rect backdrop = ScreenRect(*dynamic_cast<const engine::RectTransform*>(screen.transform().children().front()));
        // Containment both ways means equal rectangles, within half a pixel at each edge: the
        // backdrop must neither stop at the safe area nor spill over the screen.
        EXPECT_TRUE(Inside(whole, backdrop) && Inside(backdrop, whole)) << "the backdrop " << Describe(backdrop) << " covers the screen";
    }
}

TEST(SafeAreaHud, InsetsThatChangeAloneMoveTheTopRowAndFrameTheBoardAgain) {
    // Empty insets make the safe area the whole screen, which gives the plain positions to compare
    // with.
    HudFixture f([](testing::GameHarness& g) { g.engine.screen = {1170, 2532, 0.0f, {}}; });
    f.WaitForLevelStart();
    f.game.Tick(HudFixture::Frames(1.0));
    const BoardFraming& framing = *f.game.Find<BoardFraming>();
    // Both rectangles are kept as values, because the next layout changes what the scene reports.
    const Rect plainArea = framing.PlayArea();
    const Rect plainLabel = ScreenRect(Element(f, "LevelText"));

    // Width and height stay as they were, so a layout that watched for a new size alone would miss
    // this.
    f.game.engine.screen.safeInsets = {0, 141, 0, 102};
    // A single frame has to be enough for both the canvas and the board framing to follow.
    f.game.Tick();
    const Rect safe = engine::Canvas::SafeAreaOf(f.game.engine.screen);
    // Screen y grows upwards, so moving down by the top inset lowers y by 141, while the bottom
    // inset raises the play area's lower edge by 102.
    EXPECT_NEAR(ScreenRect(Element(f, "LevelText")).y, plainLabel.y - 141.0f, 0.5f) << "the label moved down by the top inset";
    EXPECT_NEAR(framing.PlayArea().y, plainArea.y + 102.0f, 0.5f) << "the play area rose by the bottom inset";
    EXPECT_TRUE(Inside(framing.BlockBounds(), framing.PlayArea())) << "the board is framed in the new area";
    EXPECT_TRUE(Inside(framing.PlayArea(), safe));
}

}  // namespace
}  // namespace game
