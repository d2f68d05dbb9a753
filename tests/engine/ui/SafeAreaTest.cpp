// SafeAreaTest.cpp -- a canvas fitted to the screen's safe area lays out inside it (its scale
// fitted to that area), odd insets are tamed, a canvas that does not fit it ignores them, and
// a bleeding backdrop covers the whole screen and takes presses under a notch, through a turn.
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.hpp"
#include "engine/ui/SafeAreaBleed.hpp"

using namespace uitest;

namespace {

// Insets run left, top, right, bottom, as the rows below show, while `safe` is measured up from
// the bottom left corner.
struct SafeCase {
    const char* name;
    int width, height;
    ScreenInsets insets;
    Rect safe;  // pixels, origin bottom left
};

// The notch row leaves 2532 - 141 - 102 = 2289 pixels of height, starting at y = 102 because the
// bottom inset lifts the origin. In the last row 2000 + 600 is more than 2532, so the whole screen
// is expected instead of a negative height.
const SafeCase kSafeCases[] = {
    {"no insets", 1170, 2532, {}, {0, 0, 1170, 2532}},
    {"portrait notch and home bar", 1170, 2532, {0, 141, 0, 102}, {0, 102, 1170, 2289}},
    {"landscape, notch on the left", 2532, 1170, {141, 0, 141, 63}, {141, 63, 2250, 1107}},
    {"a negative inset counts as none", 1170, 2532, {0, -50, 0, 102}, {0, 102, 1170, 2430}},
    {"insets that leave no room are ignored", 1170, 2532, {0, 2000, 0, 600}, {0, 0, 1170, 2532}},
};

// Takes two opposite corners, lower left and upper right, so the result holds only for an element
// that is not rotated.
Rect WorldRect(const RectTransform& rt) {
    const auto c = rt.WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what, float eps = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.width, expected.width, eps) << what;
    EXPECT_NEAR(actual.height, expected.height, eps) << what;
}

// GoogleTest makes a new fixture for each test, so insets and scenes do not carry over between
// them.
class SafeAreaTest : public UIScene {};

TEST_F(SafeAreaTest, AFittedCanvasLaysOutInsideTheSafeAreaAndAnUnfittedOneIgnoresIt) {
    for (const SafeCase& c : kSafeCases) {
        SCOPED_TRACE(c.name);
        const Screen screen{c.width, c.height, 0.0f, c.insets};
        ExpectRect(Canvas::SafeAreaOf(screen), c.safe, "the safe area");
        for (const bool fitted : {true, false}) {
            RectTransform *topLeft = nullptr, *topRight = nullptr, *bottomRow = nullptr;
            // `Load` sets only the width and height, and the engine is shared by all passes of
            // both loops. Without this line a pass would keep the insets of the previous case.
            engine.screen.safeInsets = c.insets;
            Load(c.width, c.height, [&](Scene& s, RectTransform& root) {
                canvas->scaleMode = Canvas::ScaleMode::Expand;
                canvas->fitSafeArea = fitted;
                // With the pivot in the middle, the label's left edge is 120 - 200/2 = 20 from the
                // corner and its bottom edge 75 + 80/2 = 115 below it. The gear works out the same
                // way to 145 and 130. These are the numbers expected below.
                topLeft = &MakeElement(s, "label", root, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {200, 80}, {120, -75}});
                topRight = &MakeElement(s, "gear", root, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {110, 110}, {-90, -75}});
                bottomRow = &MakeElement(s, "banner", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}});
            });
            Tick();
            // The unfitted canvas is held to the full screen although the insets are still set,
            // which shows that the flag alone decides.
            const Rect area = fitted ? c.safe : Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
            // The scale comes from the area, not the screen, so a fitted canvas in a notched case
            // also shrinks its elements.
            const float scale = Canvas::ExpandScaleFor(area.size(), canvas->referenceResolution);
            const std::string what = fitted ? "fitted" : "not fitted";
            EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-5f) << what << ": the reference fits the area";
            ExpectRect(WorldRect(canvas->rectTransform()), area, what + ": the canvas covers the area");
            const Vec2 top{area.x, area.y + area.height};
            ExpectRect(WorldRect(*topLeft), {top.x + 20 * scale, top.y - 115 * scale, 200 * scale, 80 * scale}, what + ": label");
            ExpectRect(WorldRect(*topRight), {area.x + area.width - 145 * scale, top.y - 130 * scale, 110 * scale, 110 * scale}, what + ": gear");
            // The anchors stretch the row from side to side with a zero size delta, so its width
            // is the area's own and only its height is scaled.
            ExpectRect(WorldRect(*bottomRow), {area.x, area.y, area.width, 150 * scale}, what + ": bottom row");
        }
    }
}

TEST_F(SafeAreaTest, ABleedingBackdropCoversTheWholeScreenAndTakesPressesUnderTheNotchThroughATurn) {
    RectTransform* backdrop = nullptr;
    engine.screen.safeInsets = {0, 141, 0, 102};
    Load(1170, 2532, [&](Scene& s, RectTransform& root) {
        canvas->scaleMode = Canvas::ScaleMode::Expand;
        canvas->fitSafeArea = true;
        // This parent stretches over the canvas and so ends at the safe area. The backdrop has the
        // same placement, so only the bleed component can carry it past that edge.
        RectTransform& screenRoot = MakeElement(s, "result", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        backdrop = &MakeElement(s, "backdrop", screenRoot, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        backdrop->gameObject().AddComponent<Image>();
        backdrop->gameObject().AddComponent<SafeAreaBleed>();
        MakeImage(s, "button", screenRoot, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 180}, {0, -320}});
    });
    struct Turn {
        const char* name;
        int width, height;
        ScreenInsets insets;
        Vec2 underTheNotch;  // a press point outside the safe area
    };
    // The points lie in the inset strips: 2500 is above 2532 - 141 = 2391, and 60 is left of 141.
    // The last turn drops all insets, so a backdrop that kept its earlier growth would fail.
    const Turn turns[] = {
        {"portrait", 1170, 2532, {0, 141, 0, 102}, {585, 2500}},
        {"landscape", 2532, 1170, {141, 0, 141, 63}, {60, 585}},
        {"no insets", 1170, 2532, {}, {585, 2500}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        // The screen is changed in place, without a new `Load`, so the same backdrop must follow
        // each turn.
        engine.screen.width = t.width;
        engine.screen.height = t.height;
        engine.screen.safeInsets = t.insets;
        Tick();
        ExpectRect(WorldRect(*backdrop), {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)}, "the backdrop covers the screen");
        const GameObject* hit = engine.ui.Raycast(t.underTheNotch);
        EXPECT_EQ(hit, &backdrop->gameObject()) << "a press outside the safe area lands on the backdrop";
    }
    // Grown from nothing with its screen, as a result screen opens.
    backdrop->parent()->SetLocalScale(Vec3(0.5f));
    Tick();
    // Half of 1170 x 2532 is 585 x 1266, and centring leaves 292.5 at the side and 633 below. The
    // bleed must therefore follow its parent's scale rather than force full cover.
    ExpectRect(WorldRect(*backdrop), {292.5f, 633, 585, 1266}, "half the screen, about its centre");
}

}  // namespace
