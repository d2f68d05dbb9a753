// CanvasTest.cpp -- a canvas stays fitted to the screen: whatever moved its rectangle, and
// whatever changed on the screen or in its settings, the next frame fits it again, and an
// element anchored to it follows.
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.hpp"

using namespace uitest;

namespace {

struct Disturbance {
    const char* name;
    void (*apply)(Engine& engine, Canvas& canvas, RectTransform& rt);
};

const Disturbance kDisturbances[] = {
    {"nothing", [](Engine&, Canvas&, RectTransform&) {}},
    {"moved", [](Engine&, Canvas&, RectTransform& rt) { rt.SetLocalPosition({10, -20, 5}); }},
    {"scaled", [](Engine&, Canvas&, RectTransform& rt) { rt.SetLocalScale(Vec3(2.0f)); }},
    {"turned", [](Engine&, Canvas&, RectTransform& rt) { rt.SetLocalEulerAngles({0, 0, 30}); }},
    {"resized", [](Engine&, Canvas&, RectTransform& rt) { rt.SetSizeDelta({300, 400}); }},
    {"re-anchored", [](Engine&, Canvas&, RectTransform& rt) { rt.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f}); }},
    {"pivot moved", [](Engine&, Canvas&, RectTransform& rt) { rt.SetPivot({0, 1}); }},
    // -0 is another value to the bit: the canvas must not take it for the 0 it placed.
    {"moved to -0", [](Engine&, Canvas&, RectTransform& rt) { rt.SetLocalPosition({rt.localPosition().x, rt.localPosition().y, -0.0f}); }},
    {"a wider screen", [](Engine& e, Canvas&, RectTransform&) { e.screen.width = 1440; }},
    {"a shorter screen", [](Engine& e, Canvas&, RectTransform&) { e.screen.height = 1600; }},
    {"insets, fitted", [](Engine& e, Canvas& c, RectTransform&) {
         c.fitSafeArea = true;
         e.screen.safeInsets = {0, 120, 0, 80};
     }},
    {"insets change while fitted", [](Engine& e, Canvas& c, RectTransform&) {
         c.fitSafeArea = true;
         e.screen.safeInsets = {0, 120, 0, 80};
         c.Refresh();
         e.screen.safeInsets = {60, 0, 0, 30};
     }},
    {"matching the height", [](Engine&, Canvas& c, RectTransform&) { c.matchWidthOrHeight = 1.0f; }},
    {"another reference", [](Engine&, Canvas& c, RectTransform&) { c.referenceResolution = {720, 1280}; }},
    {"expanding", [](Engine&, Canvas& c, RectTransform&) { c.scaleMode = Canvas::ScaleMode::Expand; }},
};

}  // namespace

class CanvasTest : public UIScene {};

TEST_F(CanvasTest, TheNextFrameFitsTheCanvasAgainWhateverChanged) {
    for (const Disturbance& d : kDisturbances) {
        SCOPED_TRACE(d.name);
        engine.screen = Screen{1080, 1920};
        RectTransform* corner = nullptr;
        Load(1080, 1920, [&](Scene& s, RectTransform& root) {
            corner = &MakeElement(s, "corner", root, {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
        });
        Tick(2);  // placed once, then a frame with nothing to do
        RectTransform& rt = canvas->rectTransform();
        d.apply(engine, *canvas, rt);
        Tick();

        const Screen& screen = engine.screen;
        const Rect area = canvas->AreaOn(screen);
        const float scale = canvas->ScaleOn(screen);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), scale);
        ExpectNear(rt.sizeDelta(), area.size() / scale, "size in canvas units");
        EXPECT_EQ(rt.localScale(), Vec3(scale));
        EXPECT_EQ(rt.localRotation(), kIdentityQuat);
        EXPECT_EQ(rt.localPosition(), Vec3(area.center(), 0.0f));
        EXPECT_FALSE(std::signbit(rt.localPosition().z)) << "the -0 written over the canvas's 0 was put back";
        EXPECT_EQ(rt.anchorMin(), Vec2(0.0f));
        EXPECT_EQ(rt.anchorMax(), Vec2(0.0f));
        EXPECT_EQ(rt.pivot(), Vec2(0.5f));
        // The element keeps to the canvas's top right corner, 10 units in, on the screen.
        const Vec3 cornerOnScreen = corner->TransformPoint(Vec3(0.0f));
        ExpectNear(Vec2(cornerOnScreen), area.max() - Vec2(10.0f * scale), "the anchored element", 0.05f);
    }
}
