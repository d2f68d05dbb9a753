// HeadlessTest.cpp -- fixed-step frame loops: frame counts, game time and stopping conditions.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/platform/Headless.hpp"

using namespace engine;

namespace {

// Steps a real Engine through RunFrames, RunSeconds and RunUntil and checks the result from two
// sides: the engine's own clock, and a component in the loaded scene that counts its Update calls.
// The fixture registers that scene, loads it at once and keeps a pointer to the component, so a
// test begins at frame 0 with an engine of its own. The step length follows targetFrameRate, which
// tests set before they run frames.
class StepLog : public Component {
public:
    int updates = 0;
    float lastDelta = 0;
    void Update() override {
        ++updates;
        lastDelta = engine().time.deltaTime;
    }
};

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes.Register(0, [](Scene& s) { s.CreateObject("log").AddComponent<StepLog>(); });
        engine.scenes.LoadSceneNow(0);
        log = engine.scene().FindObjectOfType<StepLog>();
    }
    Engine engine;
    StepLog* log = nullptr;
};

}  // namespace

TEST_F(HeadlessTest, RunFramesStepsAtTheFixedRate) {
    RunFrames(engine, 30);
    EXPECT_EQ(engine.time.frameCount, 30);
    EXPECT_EQ(log->updates, 30);
    EXPECT_FLOAT_EQ(log->lastDelta, 1.0f / 60.0f);
    EXPECT_NEAR(engine.time.time, 0.5, 1e-5);
    // Zero and negative counts run nothing, so the count stays at 30.
    RunFrames(engine, 0);
    RunFrames(engine, -3);
    EXPECT_EQ(engine.time.frameCount, 30);
}

TEST_F(HeadlessTest, TargetFrameRateSetsTheStep) {
    engine.time.targetFrameRate = 30;
    RunFrames(engine, 3);
    EXPECT_FLOAT_EQ(log->lastDelta, 1.0f / 30.0f);
}

TEST_F(HeadlessTest, RunSecondsRunsWholeFrames) {
    // Part frames count as whole ones: 0.05 s at 30 is 1.5 frames and runs 2. Rate -1 steps at 60,
    // so 0.25 s gives 15.
    struct Case {
        int rate;
        double seconds;
        int frames;
    } const cases[] = {
        {60, 1.0, 60}, {60, 0.5, 30}, {60, 0.01, 1}, {60, 1.0 / 60.0, 1}, {60, 0.0, 0},
        {60, -1.0, 0}, {30, 2.0, 60}, {30, 0.05, 2}, {120, 3.0, 360}, {-1, 0.25, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.rate);
        engine.time.targetFrameRate = c.rate;
        // The cases share one engine whose count keeps growing, so only the difference is checked.
        const int before = engine.time.frameCount;
        EXPECT_EQ(RunSeconds(engine, c.seconds), c.frames);
        EXPECT_EQ(engine.time.frameCount - before, c.frames);
    }
}

TEST_F(HeadlessTest, RunUntilStopsOnTheFrameTheConditionHolds) {
    EXPECT_TRUE(RunUntil(engine, [&] { return log->updates == 7; }, 100));
    EXPECT_EQ(engine.time.frameCount, 7);

    // Gives up after its limit of 5 frames: 7 + 5 = 12.
    EXPECT_FALSE(RunUntil(engine, [] { return false; }, 5));
    EXPECT_EQ(engine.time.frameCount, 12);

    // Already true: no frame at all.
    EXPECT_TRUE(RunUntil(engine, [] { return true; }, 5));
    EXPECT_EQ(engine.time.frameCount, 12);
}
