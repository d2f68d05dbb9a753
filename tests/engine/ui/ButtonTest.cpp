// ButtonTest.cpp -- click listeners added and removed by handle or by owner and method, and
// clicks made of a press and a release on the same button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"

using namespace uitest;

namespace {

// The two handlers add different amounts, so a single total tells which of them ran: 101 means
// each ran once.
struct ResultScreen {
    int clicks = 0;
    void OnClicked() { ++clicks; }
    void OnOther() { clicks += 100; }
};
// Inherits OnClicked without overriding it, so a listener pairs a derived owner with a pointer to
// a base class method.
struct CompletedScreen : ResultScreen {};

}  // namespace

TEST(ClickEvent, ListenersGoByHandleOrByOwnerAndMethod) {
    ClickEvent event;
    ResultScreen a, b;
    int plain = 0;
    const ClickEvent::Handle counter = event.AddListener([&] { ++plain; });
    event.AddListener(a, &ResultScreen::OnClicked);
    event.AddListener(a, &ResultScreen::OnOther);
    event.AddListener(b, &ResultScreen::OnClicked);
    // Both of a's listeners run, giving 1 + 100 = 101, while b has only OnClicked and reaches 1.
    event.Invoke();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(a.clicks, 101);
    EXPECT_EQ(b.clicks, 1);

    // Same method, other owner, and other method, same owner, stay.
    EXPECT_TRUE(event.RemoveListener(a, &ResultScreen::OnClicked));
    // Removing the same pair or handle a second time finds nothing and returns false, which also
    // shows that the first call took it out.
    EXPECT_FALSE(event.RemoveListener(a, &ResultScreen::OnClicked));
    EXPECT_TRUE(event.RemoveListener(counter));
    EXPECT_FALSE(event.RemoveListener(counter));
    event.Invoke();
    EXPECT_EQ(plain, 1);
    // Only OnOther is left for a, so this Invoke adds 100 to 101; b's OnClicked was untouched and
    // goes from 1 to 2.
    EXPECT_EQ(a.clicks, 201);
    EXPECT_EQ(b.clicks, 2);
    EXPECT_EQ(event.listenerCount(), 2);

    // A derived owner with its base class's method is one identity too.
    CompletedScreen completed;
    event.AddListener(completed, &ResultScreen::OnClicked);
    event.Invoke();
    EXPECT_TRUE(event.RemoveListener(completed, &ResultScreen::OnClicked));
    event.Invoke();
    EXPECT_EQ(completed.clicks, 1);

    // The totals are compared with a snapshot because a and b still have listeners here; completed
    // was already removed and is left out.
    const int before = a.clicks + b.clicks;
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(a.clicks + b.clicks, before);
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(ClickEvent, ChangesMadeWhileInvokingApplyFromTheNextInvoke) {
    ClickEvent event;
    std::vector<std::string> calls;
    // Declared before the lambda that captures it by reference; it holds the real handle by the
    // time Invoke runs that lambda.
    ClickEvent::Handle self;
    self = event.AddListener([&] {
        calls.push_back("once");
        event.RemoveListener(self);
        // Added in the middle of an Invoke, this listener must wait for the next one and then runs
        // after "stays", at the end of the order.
        event.AddListener([&] { calls.push_back("added"); });
    });
    event.AddListener([&] { calls.push_back("stays"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "stays"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "added"}));
}

namespace {

class ButtonClicks : public UIScene {
protected:
    void Build() {
        Load(1080, 1920, [this](Scene& s, RectTransform& root) {
            // A 400 x 200 button at the screen centre, its picture on a child.
            auto& rt = MakeElement(s, "button", root, {.size = {400, 200}});
            button = &rt.gameObject().AddComponent<Button>();
            // Anchors from 0 to 1 with no extra size stretch the picture over the whole button, so
            // a press lands on this child and has to reach the Button on its parent.
            MakeImage(s, "picture", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
            // Gives the pointer something other than the button to press, 500 units above the
            // centre.
            MakeImage(s, "elsewhere", root, {.size = {100, 100}, .anchored = {0, 500}});
        });
        Tick();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Passes through the midpoint so that the pointer really moves between press and release: from
    // (540, 960) to (540, 1460) it goes by (540, 1210), already outside the button.
    void Gesture(Vec2 down, Vec2 up) {
        PressAt(down);
        MoveTo((down + up) * 0.5f);
        ReleaseAt(up);
    }
    Button* button = nullptr;
    int clicks = 0;
};

// At one pixel per unit the button covers 340..740 x 860..1060, which holds the first two points.
// kOffButton is the centre of "elsewhere", and kEmpty lies over no element at all.
const Vec2 kOnButton{540, 960}, kAlsoOnButton{700, 1000}, kOffButton{540, 1460}, kEmpty{50, 50};

}  // namespace

TEST_F(ButtonClicks, AClickIsAPressAndAReleaseOnTheSameButton) {
    struct GestureCase {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    const GestureCase cases[] = {
        {"down and up on it", kOnButton, kOnButton, 1},
        {"moved within it", kOnButton, kAlsoOnButton, 1},
        {"dragged off before release", kOnButton, kOffButton, 0},
        {"pressed elsewhere, released on it", kOffButton, kOnButton, 0},
        {"pressed on nothing, released on it", kEmpty, kOnButton, 0},
    };
    Build();
    for (const GestureCase& c : cases) {
        // The scene is built once for the whole table, so the count must start again at zero for
        // each case.
        clicks = 0;
        Gesture(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonClicks, AButtonThatCannotBeUsedDoesNotClick) {
    Build();
    button->interactable = false;
    Gesture(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 0);
    // The same button is used again: a total of 1 shows that the ignored gesture was not kept and
    // delivered later.
    button->interactable = true;
    Gesture(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, ARemovedListenerHearsNoMoreClicks) {
    Build();
    ResultScreen screen;
    button->onClick.AddListener(screen, &ResultScreen::OnClicked);
    Gesture(kOnButton, kOnButton);
    button->onClick.RemoveListener(screen, &ResultScreen::OnClicked);
    Gesture(kOnButton, kOnButton);
    EXPECT_EQ(screen.clicks, 1);
    // The listener added in Build hears both gestures, which proves that the second one did click
    // and that only the screen's listener was gone.
    EXPECT_EQ(clicks, 2);
}
