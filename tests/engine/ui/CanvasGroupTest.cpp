// CanvasGroupTest.cpp -- group alphas multiplying down the tree, and the draw walk the renderer
// reads: back to front, with each graphic's screen corners and effective colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

using namespace uitest;

namespace {

class CanvasGroupTest : public UIScene {
protected:
    // Attaches a group to an existing object, with its alpha set even when the group is disabled,
    // so a disabled group can be shown to have no effect despite a low alpha.
    CanvasGroup& Group(GameObject& obj, float alpha, bool enabled = true) {
        auto& g = obj.AddComponent<CanvasGroup>();
        g.SetAlpha(alpha);
        g.SetEnabled(enabled);
        return g;
    }
    // Keeps the draw order, so one comparison with a list of names checks both the order and what
    // was left out.
    std::vector<std::string> DrawnNames(const std::vector<UIDrawItem>& items) {
        std::vector<std::string> names;
        for (const UIDrawItem& i : items) names.push_back(i.rectTransform->gameObject().name());
        return names;
    }
    // Returns the first item with that name, or null when it was not drawn. The pointer goes into
    // the vector, so it holds only while items is not changed.
    const UIDrawItem* Item(const std::vector<UIDrawItem>& items, const std::string& name) {
        for (const UIDrawItem& i : items)
            if (i.rectTransform->gameObject().name() == name) return &i;
        return nullptr;
    }
};

}  // namespace

TEST_F(CanvasGroupTest, AlphaMultipliesThroughNestedEnabledGroups) {
    struct AlphaCase {
        const char* element;
        float effective;
    };
    // Each value is the product of the enabled groups from the element upwards: card has 0.5 * 0.5
    // = 0.25, and muted stays at 0.25 rather than 0.025 because its own group is disabled. No
    // group stands above loose, so it keeps 1.
    const AlphaCase cases[] = {
        {"screen", 0.5f}, {"title", 0.5f}, {"card", 0.25f}, {"icon", 0.25f}, {"muted", 0.25f}, {"loose", 1.0f},
    };
    Load(1080, 1920, [this](Scene& s, RectTransform& root) {
        auto& screen = MakeImage(s, "screen", root, {}).gameObject();
        Group(screen, 0.5f);
        MakeImage(s, "title", screen.transform(), {});
        auto& card = MakeImage(s, "card", screen.transform(), {}).gameObject();
        Group(card, 0.5f);
        // This is the graphic's own alpha, kept apart from the group alpha: the item's groupAlpha
        // stays 0.25 and only its colour takes in both.
        MakeImage(s, "icon", card.transform(), {}).color.a = 0.8f;
        auto& muted = MakeImage(s, "muted", card.transform(), {}).gameObject();
        Group(muted, 0.1f, /*enabled=*/false);  // a disabled group changes nothing
        MakeImage(s, "loose", root, {});
    });
    Tick();
    std::vector<UIDrawItem> items;
    engine.ui.CollectDrawList(items);
    // Checks the alpha by two routes, the direct query on the transform and the value stored in
    // the draw item, which must agree.
    for (const AlphaCase& c : cases) {
        const auto& t = engine.scene().Find(c.element)->transform();
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(t), c.effective) << c.element;
        const UIDrawItem* item = Item(items, c.element);
        // Stops the test here if the element was not drawn, since the next line reads through the
        // pointer.
        ASSERT_NE(item, nullptr) << c.element;
        EXPECT_FLOAT_EQ(item->groupAlpha, c.effective) << c.element;
    }
    EXPECT_FLOAT_EQ(Item(items, "icon")->color.a, 0.2f);  // its own 0.8 times the groups' 0.25
}

TEST_F(CanvasGroupTest, AlphaStaysWithinZeroAndOne) {
    Load(1080, 1920, [](Scene&, RectTransform&) {});
    auto& g = canvas->gameObject().AddComponent<CanvasGroup>();
    g.SetAlpha(1.2f);  // an overshooting ease
    EXPECT_FLOAT_EQ(g.alpha(), 1.0f);
    g.SetAlpha(-0.3f);
    EXPECT_FLOAT_EQ(g.alpha(), 0.0f);
}

TEST_F(CanvasGroupTest, DrawListRunsBackToFrontAndLeavesOutWhatShowsNothing) {
    // A 720 x 1600 screen gives a canvas scale of 2/3, so sizes in units and in pixels differ and
    // a mix-up of the two would show.
    Load(720, 1600, [this](Scene& s, RectTransform& root) {
        MakeImage(s, "backdrop", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto& panel = MakeImage(s, "panel", root, {.size = {300, 300}}).transform();
        auto& label = MakeElement(s, "label", panel, {.size = {200, 50}});
        label.SetLocalScale({1.5f, 1.5f, 1.0f});
        label.gameObject().AddComponent<Text>().text = "Level: 1";
        // This and the next two lines hide a graphic in three separate ways: a scale of zero, an
        // inactive object, and a disabled component on an active object.
        MakeImage(s, "shrunk", panel, {}).transform().SetLocalScale(Vec3(0.0f));
        MakeImage(s, "inactive", panel, {}).gameObject().SetActive(false);
        MakeImage(s, "switchedOff", panel, {}).SetEnabled(false);
        auto& faded = MakeImage(s, "faded", root, {}).gameObject();
        Group(faded, 0.0f);
        // Has no group of its own and is left out only because the zero alpha above it multiplies
        // down to it.
        MakeImage(s, "underFaded", faded.transform(), {});
        MakeImage(s, "front", root, {});

        auto& top = s.CreateObject<RectTransform>("topCanvas");
        // The canvas made by Load keeps its own order, which the expected list places between this
        // 1 and the -1 of the canvas made below.
        top.AddComponent<Canvas>().sortingOrder = 1;
        MakeImage(s, "onTop", top.transform(), {});
    });
    // The higher canvas was made after, but a lower one made later still draws first.
    auto& under = engine.scene().CreateObject<RectTransform>("underCanvas");
    under.AddComponent<Canvas>().sortingOrder = -1;
    MakeImage(engine.scene(), "beneath", under.transform(), {});
    Tick();

    std::vector<UIDrawItem> items;
    engine.ui.CollectDrawList(items);
    // Eleven graphics exist and six are drawn; within a canvas a parent comes before its children,
    // and siblings follow in the order they were made.
    EXPECT_EQ(DrawnNames(items), (std::vector<std::string>{"beneath", "backdrop", "panel", "label", "front", "onTop"}));

    const UIDrawItem* backdrop = Item(items, "backdrop");
    // Corner 0 is the bottom left, 1 the top left and 2 the top right, in screen pixels. The
    // stretched backdrop must reach exactly the screen's edges.
    ExpectNear(backdrop->corners[0], {0, 0}, "backdrop bottom-left");
    ExpectNear(backdrop->corners[2], {720, 1600}, "backdrop top-right");
    const UIDrawItem* label = Item(items, "label");
    ASSERT_NE(label->text, nullptr);
    // A draw item for a text carries the text pointer and leaves the image pointer null.
    EXPECT_EQ(label->image, nullptr);
    EXPECT_EQ(label->text->text, "Level: 1");
    EXPECT_NEAR(label->pixelsPerUnit, 2.0f / 3.0f * 1.5f, 1e-5f);  // canvas fit times the label's scale
    // The label is centred at pixel (360, 800). Its scaled half size is 200 * 1.5 / 2 = 150 by 50
    // * 1.5 / 2 = 37.5 units, or 100 by 25 pixels, which puts this corner at (260, 825).
    ExpectNear(label->corners[1], {360 - 150 * 2.0f / 3.0f, 800 + 37.5f * 2.0f / 3.0f}, "label top-left");
}
