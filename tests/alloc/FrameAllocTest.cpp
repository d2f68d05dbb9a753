// FrameAllocTest.cpp -- a steady frame, in which nothing is made or destroyed, allocates nothing.
#include <gtest/gtest.h>

#include "AllocationCounter.hpp"
#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

// Runs a scene of turning objects and one component with two routines, lets it settle for five
// ticks, then expects no heap allocation in 300 more. The spinners change their transforms in each
// update while the routines wait and resume, so the zero covers both kinds of work.
class Spinner : public Component {
public:
    void Update() override { transform().SetLocalEulerAngles({0, engine().time.frameCount * 3.0f, 0}); }
};

class Ticker : public Component {
public:
    int ticks = 0;
    void Start() override {
        StartRoutine(EveryFewFrames());
        StartRoutine(Sleep());
    }
    Task<void> EveryFewFrames() {
        for (;;) {
            co_await DelayFrame(3);
            ++ticks;
        }
    }
    Task<void> Sleep() { co_await Delay(60'000); }
};

}  // namespace

TEST(FrameAllocations, SteadyFramesMakeNoHeapAllocation) {
    Engine engine;
    engine.scenes.Register(0, [](Scene& s) {
        for (int i = 0; i < 20; ++i) {
            auto& o = s.CreateObject("spinner");
            o.AddComponent<Spinner>();
            // Gives five of the twenty spinners (0, 4, 8, 12 and 16) an inactive child.
            if (i % 4 == 0) s.CreateObject("inactive child", &o.transform()).SetActive(false);
        }
        s.CreateObject("ticker").AddComponent<Ticker>();
    });
    engine.scenes.LoadSceneNow(0);
    for (int i = 0; i < 5; ++i) engine.Tick(engine.FixedStep());  // starts, first routine steps

    // Takes its starting count here, so the build and settling ticks above stay out of the result.
    alloc::Scope scope;
    for (int i = 0; i < 300; ++i) engine.Tick(engine.FixedStep());
    EXPECT_EQ(scope.Made(), 0u);
    // One tick every third frame makes about 100 in 300 frames; 90 leaves a margin.
    EXPECT_GT(engine.scene().FindObjectOfType<Ticker>()->ticks, 90);  // the routines really ran
}
