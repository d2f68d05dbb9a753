// DragDropTutorialTest.cpp -- the tutorial overlay on its own, under a camera, answered and
// stepped by hand over the tutorial channel: when step one starts, the hand's loop and its
// targets, the captions, and the end that is saved before the overlay fades away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/TutorialTemplates.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "tests/game/tutorial/TutorialFixture.hpp"
#include "tests/support/ContentFixtures.hpp"

namespace game {
namespace {

using engine::Transform;
using engine::Vec3;
using testing::GameHarness;
using testing::TutorialJournal;

// The journal finds events by name, so this text must match the name it records.
constexpr const char* kStepOne = "OnDragDropTutorialStepOneStarted";

// Loads a small scene holding a camera, target points and the overlay, and stands in for the level
// by raising the channel's events itself. Tests advance time with game.Tick and read the hand, the
// captions and the recorded events.
struct OverlayFixture {
    static constexpr int kSceneIndex = 8;

    TutorialJournal journal;  // first: outlives the channels that call it
    GameHarness game{testing::EmptyContent()};
    // Stand-ins for two tray slots and two hat anchors, and a second pair to answer with later.
    Transform* slots[2] = {};
    Transform* grids[2] = {};
    Transform* others[2] = {};
    engine::Camera* camera = nullptr;

    explicit OverlayFixture(bool completedBefore = false) {
        // Has to come before the scene loads, since the overlay decides at start-up whether to
        // remove itself.
        if (completedBefore) game.engine.prefs.SetInt(PlayerPrefsManager::DragDropTutorialKey, 1);
        // Attached before the scene exists, so events raised while the overlay starts are recorded
        // too.
        journal.Attach(game);
        // The scene is rebuilt by Build on each load, so loading this index again gives a new
        // overlay and new target points.
        game.engine.scenes.Register(kSceneIndex, [this](engine::Scene& s) { Build(s); });
        game.engine.scenes.LoadSceneNow(kSceneIndex);
        game.Tick();
    }

    // Runs on each load and refills the pointers above; those from an earlier load must not be
    // used afterwards.
    void Build(engine::Scene& s) {
        engine::GameObject& cam = s.CreateObject("Main Camera");
        cam.transform().SetLocalPosition({0, 12, -10.5f});
        cam.transform().SetLocalEulerAngles({52, 0, 0});
        camera = &cam.AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        auto Point = [&s](const char* name, Vec3 at) {
            Transform& t = s.CreateObject(name).transform();
            t.SetPosition(at);
            return &t;
        };
        // Index 0 is the pair for step one and index 1 the pair for step two. The points lie well
        // apart, so a hand heading for the wrong one is noticed.
        slots[0] = Point("Slot2", {1.9f, 0.0f, -4.3f});
        slots[1] = Point("Slot1", {0.0f, 0.0f, -4.3f});
        grids[0] = Point("Anchor1", {-1.6f, 1.6f, -0.3f});
        grids[1] = Point("Anchor2", {0.0f, 1.6f, -0.3f});
        others[0] = Point("Elsewhere1", {-1.9f, 0.0f, -4.3f});
        others[1] = Point("Elsewhere2", {1.6f, 1.6f, 1.3f});
        engine::GameObject& canvas = s.CreateObject<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        s.Instantiate(DragDropTutorialTemplate(game.content()), &canvas.transform());
    }

    // Null once the overlay has removed itself. The hand, alpha and caption helpers below use the
    // result unchecked, so a test has to be sure the overlay is still there.
    DragDropTutorial* overlay() const { return game.Find<DragDropTutorial>(); }
    TutorialEventSo& channel() const { return game.content().tutorialEventSo; }
    Vec3 Screen(const Transform* t) const { return camera->WorldToScreenPoint(t->position()); }
    Vec3 Hand() const { return overlay()->handCursor->position(); }
    float HandScale() const { return overlay()->handCursor->localScale().x; }
    // The opacity of the overlay as a whole; CaptionAlpha reads the group around the text, which
    // has an opacity of its own.
    float Alpha() const { return overlay()->gameObject().GetComponent<engine::CanvasGroup>()->alpha(); }
    float CaptionAlpha() const { return overlay()->txtCanvasGroup->alpha(); }
    const std::string& Caption() const { return overlay()->tutorialTxt->text; }
    int Frame() const { return game.engine.time.frameCount; }

    void AnswerSlots() { channel().InvokeDragDropTutorialSlotResponse(slots[0], slots[1]); }
    void AnswerGrids() { channel().InvokeDragDropTutorialGridResponse(grids[0], grids[1]); }
    // Two frames are exactly the wait between the later answer and the start of step one, so on
    // return the step has only just begun.
    void StartStepOne() {
        AnswerSlots();
        AnswerGrids();
        game.Tick(2);
    }
    // The hand's screen position over the next `frames` frames.
    std::vector<Vec3> Trace(int frames) {
        // The tick comes before the reading, so entry 0 is the position one frame after the call
        // and entry i the one i + 1 frames after it.
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            game.Tick();
            out.push_back(Hand());
        }
        return out;
    }
};

// Only x and y are compared; z is left out.
float Distance(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, a.y - b.y, 0.0f)); }

// Frames the hand takes, per loop, to come within `reach` of `target` (the first such frame).
int FirstFrameNear(const std::vector<Vec3>& trace, Vec3 target, float reach) {
    for (std::size_t i = 0; i < trace.size(); ++i)
        if (Distance(trace[i], target) <= reach) return static_cast<int>(i);
    // No frame came close enough. A caller that turns the result into seconds should rule this out
    // first or rely on its check failing.
    return -1;
}

TEST(DragDropTutorial, StepOneStartsTwoFramesAfterTheLaterOfBothAnswersAndOnlyOnce) {
    struct Case {
        const char* name;
        bool slotsAnswer, gridsAnswer;
        int framesBetween;  // from the slot answer to the grid answer
    };
    const Case cases[] = {
        {"both in one frame", true, true, 0},
        {"grid answer three frames later", true, true, 3},
        {"slot answer only", true, false, 0},
        {"grid answer only", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayFixture o;
        if (c.slotsAnswer) o.AnswerSlots();
        // With 0 frames both answers fall in the same frame; with 3 the grid answer is the later
        // one and sets the start.
        o.game.Tick(c.framesBetween);
        // Read just before the grid answer, so it is the frame of the later answer: slots at frame
        // 7 and grids at 10 mean a start at 12.
        const int last = o.Frame();
        if (c.gridsAnswer) o.AnswerGrids();
        o.game.Tick(1);
        EXPECT_FALSE(o.journal.Saw(kStepOne)) << "not in the next frame";
        // Long enough for a wrong start to show itself in the cases with a single answer.
        o.game.Tick(20);
        if (c.slotsAnswer && c.gridsAnswer) {
            EXPECT_EQ(o.journal.First(kStepOne).frame, last + 2);
        } else {
            EXPECT_FALSE(o.journal.Saw(kStepOne));
            EXPECT_EQ(o.Alpha(), 0.0f) << "nothing is shown";
        }
        // Any later answer refreshes the targets; step one has started exactly once.
        o.channel().InvokeDragDropTutorialSlotResponse(o.others[0], o.others[1]);
        // For the cases with one answer this completes the pair and starts the step now; for the
        // others it is a repeat that must not start it again. Both ways the count ends at 1.
        o.AnswerGrids();
        o.game.Tick(5);
        EXPECT_EQ(o.journal.Count(kStepOne), 1);
        // The slot target follows the latest answer, even when the step has already started with
        // the first one.
        EXPECT_EQ(o.overlay()->TargetSlotPos1ScreenPoint(), o.Screen(o.others[0]));
    }
}

TEST(DragDropTutorial, TheRequestGoesOutFiveFramesAfterTheLevelStartsUnlessTheTutorialIsDone) {
    {
        OverlayFixture o;
        o.game.content().levelEventSo.InvokeOnLevelStarted();
        // No frame passes between the event and this reading, so it is the frame the level started
        // in.
        const int started = o.Frame();
        o.game.Tick(10);
        EXPECT_EQ(o.journal.Count("OnDragDropTutorialRequest"), 1);
        EXPECT_EQ(o.journal.First("OnDragDropTutorialRequest").frame, started + 5);
    }
    {
        SCOPED_TRACE("completed after start-up, before the level starts");
        OverlayFixture o;
        // The overlay started with the key unset and stays in the scene, so it has to look at the
        // key again before it sends the request.
        o.game.engine.prefs.SetInt(PlayerPrefsManager::DragDropTutorialKey, 1);
        o.game.content().levelEventSo.InvokeOnLevelStarted();
        o.game.Tick(10);
        EXPECT_FALSE(o.journal.Saw("OnDragDropTutorialRequest"));
    }
    {
        SCOPED_TRACE("completed before start-up");
        OverlayFixture o(true);
        EXPECT_EQ(o.overlay(), nullptr) << "the overlay removed itself";
        o.game.content().levelEventSo.InvokeOnLevelStarted();
        o.StartStepOne();
        o.game.Tick(10);
        // The level start must add no request, and the two answers must not set off a step.
        EXPECT_EQ(o.journal.TutorialEvents(), 2) << "only the two answers raised here";
        EXPECT_EQ(o.game.content().tutorialEventSo.OnDragDropTutorialStepOneStarted.Count(), 1u) << "only the journal listens";
    }
}

TEST(DragDropTutorial, TheHandLoopsEvery135SecondsFromTheSlotToTheCellOnFixedScreenPoints) {
    OverlayFixture o;
    o.AnswerSlots();
    o.AnswerGrids();
    // Kept from before the camera moves; these are the points the hand must go on using.
    const Vec3 slot = o.Screen(o.slots[0]);
    const Vec3 cell = o.Screen(o.grids[0]);
    // The targets were taken when the answers came: moving the camera now changes nothing.
    o.camera->transform().SetLocalPosition({0.5f, 13, -11});
    // Makes sure the move shifts the slot on screen by more than 10 units; otherwise a hand that
    // followed the camera would pass unnoticed.
    ASSERT_GT(Distance(o.Screen(o.slots[0]), slot), 10.0f);
    o.game.Tick(2);
    ASSERT_TRUE(o.journal.Saw(kStepOne));
    EXPECT_EQ(o.Hand(), slot) << "placed on the slot at once";

    const float step = o.game.engine.FixedStep();
    const float travel = Distance(slot, cell) * step;  // a frame's worth of the 1 s drag
    // 1.35 s times 60 is 81 frames a loop.
    const std::vector<Vec3> trace = o.Trace(3 * 81);    // three loops of 1.35 s at 60 frames a second
    const int reached = FirstFrameNear(trace, cell, travel);
    ASSERT_GE(reached, 0) << "the hand reaches the cell";
    // 1.1 s is 66 frames, so with the tolerance of two frames the arrival may fall from 64 to 68.
    EXPECT_NEAR(reached * step, 1.1f, 2 * step) << "after the 0.1 s rest and the 1 s drag";
    // Each frame is compared with the one a loop later. The slack of one frame's travel plus 0.5
    // absorbs small shifts in timing.
    for (std::size_t i = 0; i + 81 < trace.size(); ++i)
        ASSERT_LE(Distance(trace[i], trace[i + 81]), travel + 0.5f) << "frame " << i << ": the loop repeats every 1.35 s";
    // Within one loop the hand is back on the slot 0.25 s after reaching the cell.
    const std::vector<Vec3> back(trace.begin() + reached + 1, trace.end());
    // The copy starts one frame after the arrival, so 0.25 s, or 15 frames, is found at index 14;
    // hence the step taken off the expected time.
    EXPECT_NEAR(FirstFrameNear(back, slot, 1.0f) * step, 0.25f - step, 2 * step);

    // Pressed while it drags, let go on the way back.
    o.game.Tick(40);  // mid-drag of the fourth loop
    // 40 frames into the loop is 0.67 s, which is past the 0.1 s rest and about 0.57 s into the
    // drag.
    EXPECT_NEAR(o.HandScale(), 0.8f, 1e-4f);
    EXPECT_EQ(o.Alpha(), 1.0f) << "faded in";
    EXPECT_EQ(o.Caption(), "Place the hat");
    EXPECT_EQ(o.CaptionAlpha(), 1.0f);
}

TEST(DragDropTutorial, StepTwoStartsAtOnceFromTheSecondSlotWithItsOwnCaption) {
    OverlayFixture o;
    o.StartStepOne();
    o.game.Tick(40);  // the hand is half-way to cell 1
    o.channel().InvokeDragDropTutorialStepOneCompleted();
    // No frame is ticked in between: step two has to start inside the call that completes step
    // one.
    EXPECT_EQ(o.journal.NamesFrom("OnDragDropTutorialStepOneCompleted"),
              (std::vector<std::string>{"OnDragDropTutorialStepOneCompleted", "OnDragDropTutorialStepTwoStarted"}));
    const Vec3 slot = o.Screen(o.slots[1]);
    const Vec3 cell = o.Screen(o.grids[1]);
    EXPECT_EQ(o.Hand(), slot) << "not from where step one's hand was";

    const float step = o.game.engine.FixedStep();
    // Two whole loops, so a leftover loop from step one would have time to pull the hand over cell
    // 1.
    const std::vector<Vec3> trace = o.Trace(2 * 81);
    const float travel = Distance(slot, cell) * step;
    EXPECT_NEAR(FirstFrameNear(trace, cell, travel) * step, 1.1f, 2 * step);
    // -1 means the hand came within 1 unit of step one's cell in none of these frames.
    EXPECT_EQ(FirstFrameNear(trace, o.Screen(o.grids[0]), 1.0f), -1) << "step one's loop is gone";
    EXPECT_EQ(o.Caption(), "Now place the other hat");
    EXPECT_EQ(o.CaptionAlpha(), 1.0f);
}

TEST(DragDropTutorial, StepTwoCompletedIsSavedAtOnceAndTheOverlayFadesAwayAfter175Seconds) {
    OverlayFixture o;
    o.StartStepOne();
    o.game.Tick(30);
    o.channel().InvokeDragDropTutorialStepOneCompleted();
    o.game.Tick(30);
    o.channel().InvokeDragDropTutorialStepTwoCompleted();
    // Read with no tick after the event, so quitting during the closing caption cannot lose the
    // result.
    EXPECT_EQ(o.game.engine.prefs.GetInt(PlayerPrefsManager::DragDropTutorialKey), 1) << "saved before the fade";
    const Vec3 handAtEnd = o.Hand();

    o.game.Tick(20);
    EXPECT_EQ(o.HandScale(), 0.0f) << "the hand shrank away";
    // Exact equality over 20 frames: a loop still alive would have moved the hand, even while it
    // is shrunk to nothing.
    EXPECT_EQ(o.Hand(), handAtEnd) << "its loop was killed";
    EXPECT_EQ(o.Caption(), "Reach the goal to complete the level");
    // 80 frames since the end, about 1.33 s, and the fade must not have begun to show.
    o.game.Tick(60);
    EXPECT_EQ(o.Alpha(), 1.0f) << "still shown 1.35 s in";
    o.game.Tick(24);  // 1.73 s
    // Frame 104 is just short of 1.75 s, which is frame 105. The overlay must still exist, as
    // Alpha uses it without a check.
    ASSERT_NE(o.overlay(), nullptr);
    EXPECT_LT(o.Alpha(), 0.2f);
    // Frame 107, about 1.78 s, is past the end of the fade.
    o.game.Tick(3);
    EXPECT_EQ(o.overlay(), nullptr) << "destroyed when the fade is over";
}

TEST(DragDropTutorial, LeavingDuringTheFadeDoesNotBringTheTutorialBack) {
    OverlayFixture o;
    o.StartStepOne();
    o.channel().InvokeDragDropTutorialStepOneCompleted();
    o.channel().InvokeDragDropTutorialStepTwoCompleted();
    // Half a second in, well before the 1.75 s are over, so the old overlay is still there when
    // the scene is replaced.
    o.game.Tick(30);
    o.game.engine.scenes.LoadScene(OverlayFixture::kSceneIndex);  // the player comes back later
    // The frames let the requested load happen and the new overlay find the saved key and remove
    // itself.
    o.game.Tick(3);
    EXPECT_EQ(o.overlay(), nullptr);
    // The journal still holds the events of the first visit, so only the difference counts.
    const int before = o.journal.TutorialEvents();
    o.game.content().levelEventSo.InvokeOnLevelStarted();
    // A request would go out five frames after the level start, so ten frames are enough to catch
    // one.
    o.game.Tick(10);
    EXPECT_EQ(o.journal.TutorialEvents(), before);
}

}  // namespace
}  // namespace game
