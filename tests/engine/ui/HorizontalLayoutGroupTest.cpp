// HorizontalLayoutGroupTest.cpp -- a row of children placed by alignment, spacing and padding,
// and left alone once the layout is switched off.
#include <gtest/gtest.h>

#include "UITestScene.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"

using namespace uitest;

namespace {

class LayoutTest : public UIScene {
protected:
    // A 600 x 100 row at the canvas centre holding: a 100 x 100 child, an inactive one, a
    // 50 x 40 child pivoted on its top-left corner and a 50 x 60 child shrunk to nothing.
    void BuildRow() {
        Load(1080, 1920, [this](Scene& s, RectTransform& root) {
            row = &MakeElement(s, "row", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}, {0, 0}});
            layout = &row->gameObject().AddComponent<HorizontalLayoutGroup>();
            a = &MakeElement(s, "a", *row, {.size = {100, 100}});
            MakeElement(s, "hidden", *row, {.size = {500, 500}}).gameObject().SetActive(false);
            b = &MakeElement(s, "b", *row, {.pivot = {0, 1}, .size = {50, 40}});
            c = &MakeElement(s, "c", *row, {.size = {50, 60}});
            c->SetLocalScale(Vec3(0.0f));  // popping in: its size still counts
        });
    }
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr;
};

struct RowCase {
    const char* name;
    TextAnchor alignment;
    float spacing;
    RectOffset padding;
    Vec2 a, b, c;  // expected anchored positions (the row's pivot is its centre)
};

}  // namespace

TEST_F(LayoutTest, ChildrenSitSideBySideByAlignmentSpacingAndPadding) {
    const RowCase cases[] = {
        // Row width 100 + 50 + 50 + 2 spacings.
        {"middle centre", TextAnchor::MiddleCenter, 10, {20, 0, 0, 0}, {-50, 0}, {10, 20}, {95, 0}},
        {"lower right", TextAnchor::LowerRight, 10, {0, 30, 0, 5}, {100, 5}, {160, -5}, {245, -15}},
        {"upper left", TextAnchor::UpperLeft, 0, {0, 0, 10, 0}, {-250, -10}, {-200, 40}, {-125, 10}},
    };
    BuildRow();
    for (const RowCase& rc : cases) {
        layout->childAlignment = rc.alignment;
        layout->spacing = rc.spacing;
        layout->padding = rc.padding;
        Tick();
        ExpectNear(a->anchoredPosition(), rc.a, std::string(rc.name) + ": a");
        ExpectNear(b->anchoredPosition(), rc.b, std::string(rc.name) + ": b");
        ExpectNear(c->anchoredPosition(), rc.c, std::string(rc.name) + ": c");
    }
}

TEST_F(LayoutTest, DisabledLayoutLeavesChildrenWhereTheyAre) {
    BuildRow();
    layout->spacing = 10;
    Tick();
    const Vec2 placedA = a->anchoredPosition(), placedB = b->anchoredPosition();

    layout->SetEnabled(false);
    layout->spacing = 80;
    c->SetAnchoredPosition({0, -300});  // as a tween would move it
    auto& late = MakeElement(engine.scene(), "late", *row, {.size = {100, 100}, .anchored = {7, 7}});
    Tick(3);
    ExpectNear(a->anchoredPosition(), placedA, "a");
    ExpectNear(b->anchoredPosition(), placedB, "b");
    ExpectNear(c->anchoredPosition(), {0, -300}, "c");
    ExpectNear(late.anchoredPosition(), {7, 7}, "late child");

    // Switched back on it takes the new spacing and the new child into the row.
    layout->SetEnabled(true);
    Tick();
    EXPECT_NE(c->anchoredPosition().y, -300.0f);
    EXPECT_GT(late.anchoredPosition().x, c->anchoredPosition().x);
    EXPECT_NEAR(b->anchoredPosition().x - (placedA.x + 50), 80, 1e-3f);  // a's right edge + 80
}
