// RectTransformTest.cpp -- where anchored elements land on screen as the canvas fits two
// screens, and that they stay attached to their anchors when the screen changes.
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.hpp"

using namespace uitest;

namespace {

struct AnchorCase {
    const char* name;
    Placement placement;
    bool nestedInInsetPanel;  // child of a panel inset 50 units from every canvas edge
    // Screen pixels of the rectangle's bottom-left and top-right corners.
    Vec2 bottomLeft1080, topRight1080;  // on a 1080 x 1920 screen (1 pixel per unit)
    Vec2 bottomLeft720, topRight720;    // on a 720 x 1600 screen (2/3 pixel per unit, 2400 units tall)
};

const AnchorCase kCases[] = {
    {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}}, false,
     {440, 910}, {640, 1010}, {293.333f, 766.667f}, {426.667f, 833.333f}},
    {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}}, false,
     {10, 1800}, {210, 1900}, {6.667f, 1520}, {140, 1586.667f}},
    {"top centre, centred pivot", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {900, 200}, {0, -286}}, false,
     {90, 1534}, {990, 1734}, {60, 1342.667f}, {660, 1476}},
    {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {150, 150}, {-93, 40}}, false,
     {837, 40}, {987, 190}, {558, 26.667f}, {658, 126.667f}},
    {"stretched over the whole canvas", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false,
     {0, 0}, {1080, 1920}, {0, 0}, {720, 1600}},
    {"stretched across the top", {{0, 1}, {1, 1}, {0.5f, 1}, {-40, 150}, {0, 0}}, false,
     {20, 1770}, {1060, 1920}, {13.333f, 1500}, {706.667f, 1600}},
    {"anchors apart, pivot at a corner", {{0.25f, 0.1f}, {0.75f, 0.3f}, {0, 0}, {20, -10}, {5, 5}}, false,
     {275, 197}, {835, 571}, {183.333f, 163.333f}, {556.667f, 476.667f}},
    {"top-right of a stretched panel", {{1, 1}, {1, 1}, {1, 1}, {80, 80}, {-10, -10}}, true,
     {940, 1780}, {1020, 1860}, {626.667f, 1506.667f}, {680, 1560}},
};

void ExpectCorners(const RectTransform& rt, Vec2 bottomLeft, Vec2 topRight, const std::string& what) {
    const auto corners = rt.WorldCorners();
    ExpectNear(Vec2(corners[0]), bottomLeft, what + " bottom-left");
    ExpectNear(Vec2(corners[2]), topRight, what + " top-right");
}

class RectTransformTest : public UIScene {};

}  // namespace

TEST_F(RectTransformTest, AnchoredElementsLandWhereTheirAnchorsSayOnBothScreens) {
    std::vector<RectTransform*> elements;
    Load(1080, 1920, [&](Scene& s, RectTransform& root) {
        // Set while the canvas is not yet fitted: the fit must carry them along.
        auto& inset = MakeElement(s, "inset", root, {{0, 0}, {1, 1}, {0, 0}, {-100, -100}, {50, 50}});
        for (const AnchorCase& c : kCases)
            elements.push_back(&MakeElement(s, c.name, c.nestedInInsetPanel ? inset : root, c.placement));
    });
    Tick();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    for (std::size_t i = 0; i < elements.size(); ++i)
        ExpectCorners(*elements[i], kCases[i].bottomLeft1080, kCases[i].topRight1080, std::string(kCases[i].name) + " @1080");

    engine.screen.width = 720;
    engine.screen.height = 1600;
    Tick();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-6f);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string what = std::string(kCases[i].name) + " @720";
        ExpectCorners(*elements[i], kCases[i].bottomLeft720, kCases[i].topRight720, what);
        ExpectNear(elements[i]->anchoredPosition(), kCases[i].placement.anchored, what + " anchored position", 1e-3f);
    }
}

TEST_F(RectTransformTest, CanvasScaleMatchesWidthHeightOrABlend) {
    struct ScaleCase {
        Vec2 screen;
        float match;
        float scale;
    };
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},    {{720, 1600}, 0.0f, 2.0f / 3.0f}, {{720, 1600}, 1.0f, 1600.0f / 1920.0f},
        {{2160, 1920}, 0.5f, 1.41421f}, {{1080, 2340}, 0.0f, 1.0f},      {{540, 1920}, 1.0f, 1.0f},
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// The fit is kept from frame to frame; any change to what it depends on refits it.
TEST_F(RectTransformTest, TheCanvasRefitsWhenTheScreenOrItsSettingsChange) {
    Load(1080, 1920, [](Scene&, RectTransform&) {});
    struct RefitCase {
        const char* name;
        void (*change)(Engine&, Canvas&);
    };
    const RefitCase cases[] = {
        {"screen", [](Engine& e, Canvas&) { e.screen.width = 720, e.screen.height = 1600; }},
        {"match", [](Engine&, Canvas& c) { c.matchWidthOrHeight = 1.0f; }},
        {"reference", [](Engine&, Canvas& c) { c.referenceResolution = {1080, 1600}; }},
        {"mode", [](Engine&, Canvas& c) { c.scaleMode = Canvas::ScaleMode::Expand; }},
        {"blend", [](Engine&, Canvas& c) { c.scaleMode = Canvas::ScaleMode::MatchWidthOrHeight, c.matchWidthOrHeight = 0.5f; }},
    };
    Tick();
    float before = canvas->scaleFactor();
    for (const RefitCase& c : cases) {
        c.change(engine, *canvas);
        Tick();
        const Vec2 screen(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height));
        const float want = canvas->scaleMode == Canvas::ScaleMode::Expand
                               ? Canvas::ExpandScaleFor(screen, canvas->referenceResolution)
                               : Canvas::ScaleFor(screen, canvas->referenceResolution, canvas->matchWidthOrHeight);
        EXPECT_EQ(canvas->scaleFactor(), want) << c.name;
        EXPECT_NE(want, before) << c.name << ": the case must change the fit";
        before = want;
        ExpectNear(canvas->rectTransform().sizeDelta(), screen / want, c.name + std::string(" size"), 1e-3f);
    }
}

TEST_F(RectTransformTest, ExpandKeepsTheWholeReferenceOnScreenAtAnyAspect) {
    struct ExpandCase {
        Vec2 screen;
        float scale;
    };
    const ExpandCase cases[] = {
        {{1080, 1920}, 1.0f},            // the reference itself
        {{720, 1600}, 2.0f / 3.0f},      // taller phone: the width decides
        {{1600, 900}, 900.0f / 1920.0f}, // landscape: the height decides
        {{2160, 1920}, 1.0f},            // wider than the reference at its height
    };
    for (const ExpandCase& c : cases) {
        const float scale = Canvas::ExpandScaleFor(c.screen, {1080, 1920});
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_LE(1080.0f * scale, c.screen.x + 1e-3f);
        EXPECT_LE(1920.0f * scale, c.screen.y + 1e-3f);
    }
}

TEST_F(RectTransformTest, ScreenPositionAndAnchoredPositionDescribeTheSamePlace) {
    RectTransform* label = nullptr;
    Load(720, 1600, [&](Scene& s, RectTransform& root) {
        label = &MakeElement(s, "label", root, {{0, 1}, {0, 1}, {0, 0.5f}, {300, 80}, {0, 0}});
    });
    Tick();
    // A screen point is a world position: put the label's pivot at pixel (360, 800), the
    // centre of the screen, and read it back in canvas units from the top-left anchor.
    label->SetPosition({360, 800, 0});
    ExpectNear(label->anchoredPosition(), {540, -1200}, "anchored from the top-left");
    label->SetAnchoredPosition({103, -100});
    ExpectNear(Vec2(label->position()), {103 * 2.0f / 3.0f, 1600 - 100 * 2.0f / 3.0f}, "back on screen");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsSetsTheRectSizeWhateverTheAnchors) {
    RectTransform* strip = nullptr;
    Load(1080, 1920, [&](Scene& s, RectTransform& root) {
        strip = &MakeElement(s, "strip", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 0}});
    });
    Tick();
    strip->SetSizeWithCurrentAnchors(RectAxis::Vertical, 62);
    EXPECT_FLOAT_EQ(strip->rect().height, 62);
    EXPECT_FLOAT_EQ(strip->rect().width, 1080);  // the stretched width is untouched
    strip->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_FLOAT_EQ(strip->rect().width, 500);
    EXPECT_FLOAT_EQ(strip->sizeDelta().x, -580);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 0);  // resizing keeps the anchored position
}
