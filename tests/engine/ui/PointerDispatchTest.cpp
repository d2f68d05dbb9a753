// PointerDispatchTest.cpp -- which element the pointer's down and up reach: the top-most hit
// area, handled by it or the nearest parent that listens; the up back to whoever took the down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"

using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Journal* journal = nullptr;
    Vec2 lastPosition{-1.0f};
    void OnPointerDown(const PointerEventData& e) override {
        journal->push_back(gameObject().name() + ".down");
        lastPosition = e.position;
    }
    void OnPointerUp(const PointerEventData& e) override {
        journal->push_back(gameObject().name() + ".up");
        lastPosition = e.position;
    }
};

// Placed by its bottom-left corner in parent units; with a 1080 x 1920 screen units are pixels.
Placement At(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {w, h}, {x, y}}; }

class PointerDispatch : public UIScene {
protected:
    Image& Element(Scene& s, const std::string& name, Transform& parent, Placement p, bool listens) {
        Image& image = MakeImage(s, name, parent, p);
        if (listens) image.gameObject().AddComponent<Recorder>().journal = &journal;
        return image;
    }
    GameObject& Obj(const std::string& name) { return *engine.scene().Find(name); }

    // Draw order, back to front: back, panel (label, badge, ghost, off), overlay (glass),
    // locked (lockedImage), first, second; then a second canvas with popup.
    void Build() {
        Load(1080, 1920, [this](Scene& s, RectTransform& root) {
            canvas->sortingOrder = 1;
            Element(s, "back", root, At(0, 0, 1080, 1920), true);
            auto& panel = Element(s, "panel", root, At(500, 0, 580, 1000), true).transform();
            Element(s, "label", panel, At(10, 10, 100, 100), false);    // 510..610 x 10..110
            Element(s, "badge", panel, At(120, 10, 60, 100), true);     // 620..680
            Element(s, "ghost", panel, At(200, 10, 100, 100), true).raycastTarget = false;  // 700..800
            Element(s, "off", panel, At(400, 10, 100, 100), true).SetEnabled(false);        // 900..1000

            auto& overlay = MakeElement(s, "overlay", root, At(0, 1500, 300, 400));
            overlay.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
            Element(s, "glass", overlay, At(0, 0, 300, 400), true);
            auto& locked = MakeElement(s, "locked", root, At(0, 1000, 300, 400));
            locked.gameObject().AddComponent<CanvasGroup>().interactable = false;
            Element(s, "lockedImage", locked, At(0, 0, 300, 400), true);

            Element(s, "first", root, At(100, 500, 300, 300), true);   // 100..400 x 500..800
            Element(s, "second", root, At(300, 500, 300, 300), true);  // 300..600, over first and panel

            auto& hud = s.CreateObject<RectTransform>("hud");
            popupCanvas = &hud.AddComponent<Canvas>();
            popupCanvas->sortingOrder = 2;
            Element(s, "popup", hud.transform(), At(900, 1700, 100, 100), true);
        });
        Tick();
    }
    Journal journal;
    Canvas* popupCanvas = nullptr;
};

struct HitCase {
    const char* what;
    Vec2 point;
    const char* takes;  // the object whose handler takes the press
};

}  // namespace

TEST_F(PointerDispatch, DownAndUpGoToTheTopMostElementThatListens) {
    const HitCase cases[] = {
        {"only the back", {50, 50}, "back"},
        {"the panel over the back", {800, 500}, "panel"},
        {"a child without a handler: its parent takes it", {550, 50}, "panel"},
        {"a deeper child with a handler", {650, 50}, "badge"},
        {"an image that is not a raycast target", {750, 50}, "panel"},
        {"a disabled image", {950, 50}, "panel"},
        {"under a group that lets raycasts through", {100, 1600}, "back"},
        {"under a group that is not interactable", {100, 1200}, "back"},
        {"the later of two overlapping siblings", {350, 600}, "second"},
        {"the earlier sibling where it is alone", {200, 600}, "first"},
        {"a later sibling over an earlier one's child", {550, 600}, "second"},
        {"a canvas with a higher sorting order", {950, 1750}, "popup"},
    };
    Build();
    for (const HitCase& c : cases) {
        journal.clear();
        PressAt(c.point);
        ReleaseAt(c.point);
        const Journal expected{std::string(c.takes) + ".down", std::string(c.takes) + ".up"};
        EXPECT_EQ(journal, expected) << c.what;
    }
}

TEST_F(PointerDispatch, SortingOrderDecidesBetweenCanvasesNotCreationOrder) {
    Build();
    popupCanvas->sortingOrder = 0;  // now below the first canvas, whose back covers the screen
    PressAt({950, 1750});
    ReleaseAt({950, 1750});
    EXPECT_EQ(journal, (Journal{"back.down", "back.up"}));
}

TEST_F(PointerDispatch, UpGoesToTheElementThatTookTheDownWhereverThePointerIs) {
    Build();
    PressAt({800, 500});
    MoveTo({400, 1000});
    ReleaseAt({50, 50});  // over the back now
    EXPECT_EQ(journal, (Journal{"panel.down", "panel.up"}));
    ExpectNear(Obj("panel").GetComponent<Recorder>()->lastPosition, {50, 50}, "up carries the release point");
}

TEST_F(PointerDispatch, NothingIsDeliveredWhereNothingTakesThePointer) {
    Build();
    Obj("back").SetActive(false);
    PressAt({100, 1600});  // only the glass is there, and its group lets the pointer through
    ReleaseAt({100, 1600});
    PressAt({100, 1200});  // only the locked image
    ReleaseAt({800, 500}); // a release over the panel, which never took the down
    PressAt({1050, 1900}); // empty screen
    ReleaseAt({1050, 1900});
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(PointerDispatch, AnUpIsNotDeliveredToAnElementSwitchedOffSinceTheDown) {
    Build();
    PressAt({800, 500});
    Obj("panel").SetActive(false);
    ReleaseAt({800, 500});
    EXPECT_EQ(journal, (Journal{"panel.down"}));
    // The next press starts afresh on what is there now.
    PressAt({800, 500});
    ReleaseAt({800, 500});
    EXPECT_EQ(journal, (Journal{"panel.down", "back.down", "back.up"}));
}
