// TouchPointerSourceTest.cpp -- touch and mouse events between frames as the game reads them:
// one finger is the pointer, a second is ignored, cancel lets go, short taps still press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/TouchPointerSource.hpp"

using namespace engine;

namespace {

struct Edges {
    bool down, held, up;
    Vec2 position;
};

// Events that arrive before each frame, and what Input reports in that frame.
struct Step {
    // May be empty for a frame in which nothing arrives; Play tests it first, because calling an
    // empty std::function throws.
    std::function<void(TouchPointerSource&)> events;
    Edges expect;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

// Each case gets a fresh Input and source, so no held finger or last position carries over from
// the case before.
void Play(const Case& c) {
    Input input;
    auto owned = std::make_unique<TouchPointerSource>();
    // Taken before the move, which leaves owned null. The source itself stays where it is, now
    // owned by the input, so events can still be fed to it.
    TouchPointerSource& source = *owned;
    input.SetSource(std::move(owned));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        if (c.steps[i].events) c.steps[i].events(source);
        // Events go in before the poll and the getters are read after it, since the poll turns
        // what has arrived into this frame's edges.
        input.Poll();
        const Edges& e = c.steps[i].expect;
        SCOPED_TRACE(c.name + ", frame " + std::to_string(i));
        EXPECT_EQ(input.GetPointerDown(), e.down);
        EXPECT_EQ(input.GetPointer(), e.held);
        EXPECT_EQ(input.GetPointerUp(), e.up);
        EXPECT_EQ(input.pointerPosition(), e.position);
    }
}

// C is used only by events that must be ignored, so a failure showing (500, 600) means one of them
// moved the pointer.
const Vec2 A{10.0f, 20.0f}, B{30.0f, 40.0f}, C{500.0f, 600.0f};

}  // namespace

TEST(TouchPointerSource, EventsBecomeOnePointer) {
    const std::vector<Case> cases = {
        {"one finger drag",
         {{[](auto& s) { s.TouchStart(7, A); }, {true, true, false, A}},
          {[](auto& s) { s.TouchMove(7, B); }, {false, true, false, B}},
          {[](auto& s) { s.TouchEnd(7, B); }, {false, false, true, B}},
          {nullptr, {false, false, false, B}}}},
        {"second finger ignored while the first is down",
         {{[](auto& s) { s.TouchStart(1, A); }, {true, true, false, A}},
          {[](auto& s) {
               // The second finger's whole life fits in one frame; neither its position nor its
               // lift may reach the pointer, which finger 1 still holds.
               s.TouchStart(2, C);
               s.TouchMove(2, C);
               s.TouchEnd(2, C);
           },
           {false, true, false, A}},
          {[](auto& s) { s.TouchMove(1, B); }, {false, true, false, B}},
          {[](auto& s) { s.TouchEnd(1, B); }, {false, false, true, B}}}},
        {"a cancelled touch lets go where it was",
         {{[](auto& s) { s.TouchStart(3, A); }, {true, true, false, A}},
          {[](auto& s) { s.TouchCancel(3); }, {false, false, true, A}},
          {[](auto& s) { s.TouchStart(4, B); }, {true, true, false, B}}}},
        {"a tap between two frames still presses for one frame",
         {{[](auto& s) {
               // Both events come before the same poll. The press is reported first and the
               // release waits for the next frame, although nothing new arrives then.
               s.TouchStart(5, A);
               s.TouchEnd(5, A);
           },
           {true, true, false, A}},
          {nullptr, {false, false, true, A}}}},
        {"mouse press, drag and release",
         {{[](auto& s) { s.MouseMove(A); }, {false, false, false, A}},
          {[](auto& s) { s.MouseDown(A); }, {true, true, false, A}},
          {[](auto& s) { s.MouseMove(B); }, {false, true, false, B}},
          {[](auto& s) { s.MouseUp(B); }, {false, false, true, B}}}},
        {"mouse events made up from a touch change nothing",
         {{[](auto& s) {
               s.TouchStart(9, A);
               s.MouseDown(C);
           },
           {true, true, false, A}},
          {[](auto& s) {
               // A mouse release while the touch is down must not let go; only the end of finger 9
               // does, one frame later.
               s.MouseMove(C);
               s.MouseUp(C);
           },
           {false, true, false, A}},
          {[](auto& s) { s.TouchEnd(9, B); }, {false, false, true, B}}}},
        {"a finger that lifts after it was ignored changes nothing",
         {{[](auto& s) { s.TouchEnd(8, C); }, {false, false, false, Vec2(0.0f)}},
          {[](auto& s) { s.TouchMove(8, C); }, {false, false, false, Vec2(0.0f)}}}},
    };
    for (const Case& c : cases) Play(c);
}
