// ScriptedPointerTest.cpp -- scripted pointer steps seen through Input: one down, held frames,
// one up, interpolated positions, and drags through the real camera and ray casts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/ScriptedPointer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/Headless.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

// One frame's reading. The edges last a single frame: a press frame reads down and held together,
// and a release frame reads up with held already false.
struct Frame {
    bool down, held, up;
    Vec2 position;
};

// Writes down what the game would read from the input in each frame's Update.
class InputRecorder : public Component {
public:
    // One entry per Update, so index i is the frame run as number i + 1 after the scene was
    // loaded.
    std::vector<Frame> frames;
    void Update() override {
        const Input& in = engine().input;
        frames.push_back({in.GetPointerDown(), in.GetPointer(), in.GetPointerUp(), in.pointerPosition()});
    }
};

class ScriptedPointerTest : public ::testing::Test {
protected:
    // The recorder exists only once the scene has been loaded, so the lookup comes last. Both
    // pointers refer to things reached through the engine member, and the recorder stays valid
    // only as long as its scene does.
    void SetUp() override {
        engine.scenes.Register(0, [](Scene& s) { s.CreateObject("recorder").AddComponent<InputRecorder>(); });
        engine.scenes.LoadSceneNow(0);
        pointer = &ScriptedPointer::Install(engine.input);
        recorder = engine.scene().FindObjectOfType<InputRecorder>();
    }
    // Taking a pointer to member lets one loop count any of the three flags, for example
    // Count(&Frame::held).
    int Count(bool Frame::*edge) const {
        int n = 0;
        for (const Frame& f : recorder->frames) n += f.*edge ? 1 : 0;
        return n;
    }
    Engine engine;
    ScriptedPointer* pointer = nullptr;
    InputRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(ScriptedPointerTest, PressMoveHoldReleaseFrameByFrame) {
    // The calls only queue steps; no frame has run yet, so the whole script is still pending.
    pointer->Press({100, 200}).MoveTo({500, 600}, 4).Hold(2).Release();
    EXPECT_EQ(pointer->pendingFrames(), 1 + 4 + 2 + 1);
    RunFrames(engine, 12);  // four more than the script, which must add no edge

    // The move covers (400, 400) in four frames, so each adds (100, 100) and the first moved frame
    // already reads (200, 300), not the press point. The table has nine rows for twelve frames;
    // the last three are covered by the counts below.
    struct Expect {
        bool down, held, up;
        Vec2 position;
    } const expected[] = {
        {true, true, false, {100, 200}},                                    // press
        {false, true, false, {200, 300}}, {false, true, false, {300, 400}},  // move, a quarter each
        {false, true, false, {400, 500}}, {false, true, false, {500, 600}},
        {false, true, false, {500, 600}}, {false, true, false, {500, 600}},  // hold
        {false, false, true, {500, 600}},                                    // release where it is
        {false, false, false, {500, 600}},                                   // idle afterwards
    };
    ASSERT_EQ(recorder->frames.size(), 12u);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        const Frame& f = recorder->frames[i];
        EXPECT_EQ(f.down, expected[i].down);
        EXPECT_EQ(f.held, expected[i].held);
        EXPECT_EQ(f.up, expected[i].up);
        EXPECT_NEAR(f.position.x, expected[i].position.x, 1e-3f);
        EXPECT_NEAR(f.position.y, expected[i].position.y, 1e-3f);
    }
    EXPECT_EQ(Count(&Frame::down), 1);
    EXPECT_EQ(Count(&Frame::up), 1);
    // Seven held frames are the press, four of movement and two of holding; the release frame does
    // not count.
    EXPECT_EQ(Count(&Frame::held), 7);
    EXPECT_TRUE(pointer->idle());
}

TEST_F(ScriptedPointerTest, IdleOnlyOnceTheLastStepHasPlayed) {
    pointer->Press({0, 0}).Hold(3).Release();
    EXPECT_FALSE(pointer->idle());
    // Press takes one frame and Hold three, which leaves just the release pending.
    RunFrames(engine, 4);
    EXPECT_FALSE(pointer->idle());
    EXPECT_EQ(pointer->pendingFrames(), 1);
    RunFrames(engine, 1);
    EXPECT_TRUE(pointer->idle());
    // The up edge is seen in the same frame that makes the script idle, so a loop that stops on
    // idle has not missed the release.
    EXPECT_TRUE(recorder->frames.back().up);
}

TEST_F(ScriptedPointerTest, MovingWhileReleasedHoversWithoutEdges) {
    // The script lasts nine frames and ten are run. The pointer starts at x = 0, so the first of
    // two hover frames is halfway to 10 and reads 5.
    pointer->MoveTo({10, 0}, 2).Hold(2).Press({10, 0}).Release().Hold(1).Press({20, 0}).Release();
    RunFrames(engine, 10);
    EXPECT_EQ(Count(&Frame::down), 2);
    EXPECT_EQ(Count(&Frame::up), 2);
    EXPECT_NEAR(recorder->frames[0].position.x, 5.0f, 1e-4f);
    EXPECT_FALSE(recorder->frames[0].held);
}

TEST_F(ScriptedPointerTest, SecondPressWhileHeldGivesNoSecondDown) {
    // The second press still moves the pointer to (50, 50), but down needs a change from released
    // to held.
    pointer->Press({0, 0}).Press({50, 50}).Release();
    RunFrames(engine, 3);
    EXPECT_EQ(Count(&Frame::down), 1);
    EXPECT_EQ(recorder->frames[1].position, Vec2(50, 50));
}

TEST_F(ScriptedPointerTest, ZeroFrameMoveJumpsInOneFrame) {
    pointer->Press({0, 0}).MoveTo({80, 40}, 0).Release();
    // A move of zero frames still takes one, so the total is 1 + 1 + 1, and the frame after the
    // press is already at the target.
    EXPECT_EQ(pointer->pendingFrames(), 3);
    RunFrames(engine, 3);
    EXPECT_EQ(recorder->frames[1].position, Vec2(80, 40));
}

namespace {

// What a drag handler does: on the press, find what is under the pointer; while held, follow
// the pointer's point on the ground.
class GroundFollower : public Component {
public:
    std::string pressedOn;
    std::vector<Vec3> groundPoints;
    void Update() override {
        const Input& in = engine().input;
        const Ray ray = Camera::main(engine())->ScreenPointToRay(in.pointerPosition());
        // The layer masks keep the two casts apart. This one can only report a draggable, while
        // the one below ignores the piece, so the followed point stays on the ground even when the
        // piece is in the way.
        if (in.GetPointerDown())
            if (auto hit = engine().physics.Raycast(ray, 100.0f, LayerMask::GetMask("Draggable")))
                pressedOn = hit->collider->gameObject().name();
        if (in.GetPointer())
            if (auto hit = engine().physics.Raycast(ray, 100.0f, LayerMask::GetMask("Ground")))
                groundPoints.push_back(hit->point);
    }
};

// The camera is 12 up and tilted 58 degrees down, so the middle of its view meets the ground near
// z = -7 + 12 / tan(58°), about 0.5, with the piece and the drag's target on either side.
void BuildBoard(Scene& s) {
    Transform& cam = s.CreateObject("camera").transform();
    cam.SetLocalPosition({0, 12, -7});
    cam.SetLocalEulerAngles({58, 0, 0});
    cam.gameObject().AddComponent<Camera>();

    GameObject& ground = s.CreateObject("ground");
    ground.SetLayer(Layers::Ground);
    ground.transform().SetLocalPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {40, 1, 40};  // top face at y = 0

    GameObject& piece = s.CreateObject("piece");
    piece.SetLayer(Layers::Draggable);
    piece.transform().SetLocalPosition({-1, 0.5f, -2});
    piece.AddComponent<BoxCollider>();

    s.CreateObject("handler").AddComponent<GroundFollower>();
}

}  // namespace

TEST(ScriptedDrag, DragsThroughTheMainCameraAndRayCasts) {
    Engine engine;
    engine.scenes.Register(0, BuildBoard);
    engine.scenes.LoadSceneNow(0);
    ScriptedPointer& pointer = ScriptedPointer::Install(engine.input);
    const Camera& camera = *Camera::main(engine);

    // Press on the piece's top face; it stands over the ground point (-1, 0, -2).
    pointer.DragWorld(camera, {-1, 1, -2}, {2, 0, 3}, 10, 1, 2);
    // The limit of 100 frames turns a script that never finishes into a failure instead of an
    // endless loop.
    ASSERT_TRUE(RunUntil(engine, [&] { return pointer.idle(); }, 100));

    const auto* follower = engine.scene().FindObjectOfType<GroundFollower>();
    EXPECT_EQ(follower->pressedOn, "piece");
    // The release frame adds no point, since the pointer no longer reads as held there.
    ASSERT_EQ(follower->groundPoints.size(), 1u + 1 + 10 + 2);  // press, hold, move, hold
    const Vec3 last = follower->groundPoints.back();
    EXPECT_NEAR(last.x, 2.0f, 1e-3f);
    EXPECT_NEAR(last.y, 0.0f, 1e-4f);
    EXPECT_NEAR(last.z, 3.0f, 1e-3f);
    // The slide moves steadily away from the press, never backwards.
    for (std::size_t i = 2; i < follower->groundPoints.size() - 2; ++i)
        EXPECT_GT(follower->groundPoints[i].z, follower->groundPoints[i - 1].z) << "frame " << i;
}
