// RoutineTest.cpp -- when waits resume, who owns a routine, and how failures travel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Ref.hpp"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Notes its own destruction, so a test can see a coroutine frame go away.
struct Sentinel {
    // Written to by the destructor, so the journal must outlive the coroutine frame that holds
    // this object.
    Journal* journal;
    std::string name;
    ~Sentinel() { journal->push_back("~" + name); }
};

// The routines under test. They journal through j, which must be set before one is called: Child
// writes to it even before its first wait.
class Waiter : public Component {
public:
    Journal* j = nullptr;

    Task<void> WaitMs(int ms) {
        co_await Delay(ms);
        j->push_back("resumed@" + std::to_string(engine().time.frameCount));
    }
    Task<void> WaitFrames(int n) {
        co_await DelayFrame(n);
        j->push_back("resumed@" + std::to_string(engine().time.frameCount));
    }
    Task<int> Child(int ms, bool fail) {
        // Lives in the coroutine frame, so "~child" is noted on a return, on a throw and when the
        // frame is destroyed while still waiting.
        Sentinel s{j, "child"};
        j->push_back("child runs");
        co_await Delay(ms);
        if (fail) throw std::runtime_error("child failed");
        co_return 5;
    }
    Task<void> Parent(int ms, bool fail) {
        Sentinel s{j, "parent"};
        try {
            const int v = co_await Child(ms, fail);
            j->push_back("parent got " + std::to_string(v));
        } catch (const std::exception& e) {
            j->push_back(std::string("parent caught ") + e.what());
        }
    }
    Task<void> Throws() {
        // Waiting first makes the throw happen inside a later tick, not inside the call that
        // creates the routine.
        co_await NextFrame();
        throw std::runtime_error("lost in the background");
    }
};

// One engine with one scene holding a Waiter.
struct World {
    World() {
        engine.scenes.Register(0, [this](Scene& s) { waiter = &s.CreateObject("waiter").AddComponent<Waiter>(); });
        // The scene has to be built here and now, because waiter is null until the registered
        // function has run and the next line dereferences it.
        engine.scenes.LoadSceneNow(0);
        waiter->j = &j;
    }
    void Tick(int n = 1, float step = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Tick(step);
    }
    Journal j;  // before the engine: routines unwinding at its end still write here
    Engine engine;
    // Not owned: it dangles once its object is destroyed.
    Waiter* waiter = nullptr;
};

// Tests use the inherited engine, waiter and j directly. Those that loop over cases build a fresh
// World each time, so frame count and journal start again from nothing.
class Routines : public ::testing::Test, protected World {};

}  // namespace

TEST_F(Routines, DelayResumesInTheFirstFrameWhoseSummedTimeReachesIt) {
    struct Case {
        int ms;
        float step;
        int startFrame;  // frame the wait is made in
        int resumeFrame;
    };
    // At 1/60 s a step, 100 ms takes six steps: made in frame 0 it resumes in frame 6, made in
    // frame 3 in frame 9. A step is about 16.7 ms, so 16 ms fits in one and 17 ms needs two. Even
    // 0 ms waits for the next frame.
    const Case cases[] = {
        {100, 1.0f / 60, 0, 6}, {100, 1.0f / 60, 3, 9}, {0, 1.0f / 60, 0, 1},   {16, 1.0f / 60, 0, 1},
        {17, 1.0f / 60, 0, 2},  {250, 0.05f, 2, 7},     {1000, 1.0f / 30, 0, 30}, {100, 0.1f, 0, 1},
    };
    for (const Case& c : cases) {
        World fresh;
        fresh.Tick(c.startFrame, c.step);
        fresh.waiter->StartRoutine(fresh.waiter->WaitMs(c.ms));
        // Runs two frames past the expected one, so a slightly late or repeated resume also lands
        // in the journal and fails the comparison.
        fresh.Tick(c.resumeFrame + 2 - c.startFrame, c.step);
        EXPECT_EQ(fresh.j, (Journal{"resumed@" + std::to_string(c.resumeFrame)}))
            << c.ms << " ms at step " << c.step << " from frame " << c.startFrame;
    }
}

TEST_F(Routines, DelayFrameCountsFramesAfterTheOneItWasMadeIn) {
    for (int n : {1, 5}) {
        World fresh;
        fresh.Tick(2);
        fresh.waiter->StartRoutine(fresh.waiter->WaitFrames(n));
        fresh.Tick(n + 2);
        // With n = 5, a wait made in frame 2 resumes in frame 7.
        EXPECT_EQ(fresh.j, (Journal{"resumed@" + std::to_string(2 + n)})) << n;
    }
}

TEST_F(Routines, CallingARoutineRunsItToItsFirstWait) {
    // Not handed to StartRoutine: the local Task holds the routine, and the call alone has already
    // run Parent into Child and up to its Delay.
    Task<void> t = waiter->Parent(50, false);
    EXPECT_EQ(j, (Journal{"child runs"}));
    EXPECT_FALSE(t.done());
    // Three steps of 1/60 s make up the 50 ms.
    Tick(3);
    // The child's locals end with its body, before its awaiter resumes.
    EXPECT_EQ(j, (Journal{"child runs", "~child", "parent got 5", "~parent"}));
    EXPECT_TRUE(t.done());
}

TEST_F(Routines, AnExceptionAfterAWaitReachesTheAwaitingRoutine) {
    waiter->StartRoutine(waiter->Parent(20, true));
    // The 20 ms are over in the second step, at about 33 ms; the third is spare.
    Tick(3);
    EXPECT_EQ(j, (Journal{"child runs", "~child", "parent caught child failed", "~parent"}));
    EXPECT_EQ(waiter->RunningRoutines(), 0u);
}

TEST_F(Routines, AnExceptionEscapingAFireAndForgetRoutineIsWrittenToTheConsole) {
    waiter->StartRoutine(waiter->Throws());
    waiter->StartRoutine(waiter->WaitFrames(3));
    Tick(4);
    EXPECT_TRUE(engine.log.Contains("lost in the background"));
    EXPECT_EQ(j, (Journal{"resumed@3"}));  // the other routine carried on
    EXPECT_EQ(waiter->RunningRoutines(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsWaitingRoutinesInnermostFirstWithoutResuming) {
    for (bool immediate : {false, true}) {
        World fresh;
        fresh.waiter->StartRoutine(fresh.waiter->Parent(500, false));
        fresh.Tick(2);
        if (immediate) {
            // The frames must be gone without a further tick here, while Destroy below is given
            // one frame to take effect.
            fresh.engine.scene().DestroyImmediate(fresh.waiter->gameObject());
        } else {
            fresh.engine.scene().Destroy(fresh.waiter->gameObject());
            fresh.Tick(1);
        }
        EXPECT_EQ(fresh.j, (Journal{"child runs", "~child", "~parent"})) << immediate;
        fresh.Tick(60);  // the wait is long past: nothing may resume
        EXPECT_EQ(fresh.j.size(), 3u);
        EXPECT_TRUE(fresh.engine.scheduler.Idle());
    }
}

TEST_F(Routines, ASceneUnloadEndsItsRoutines) {
    waiter->StartRoutine(waiter->Parent(500, false));
    // The load is given the next tick to happen, so the journal is read only after it.
    engine.scenes.LoadScene(0);
    Tick(1);
    EXPECT_EQ(j, (Journal{"child runs", "~child", "~parent"}));
    EXPECT_TRUE(engine.scheduler.Idle());
}

TEST_F(Routines, DroppingATaskEndsTheRoutine) {
    { Task<void> t = waiter->Parent(100, false); }
    // No tick has run: leaving the block destroyed the suspended frames, the child's before the
    // parent's.
    EXPECT_EQ(j, (Journal{"child runs", "~child", "~parent"}));
    // The pending delay must leave the scheduler too, or it would later resume a destroyed frame.
    EXPECT_TRUE(engine.scheduler.Idle());
}
