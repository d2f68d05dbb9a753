// ParticleAllocTest.cpp -- once an effect has played, later frames and replays allocate nothing.
#include <gtest/gtest.h>

#include "AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace engine;

TEST(ParticleAllocations, FramesAndReplaysMakeNoHeapAllocation) {
    Engine engine;
    engine.scenes.Register(0, [](Scene& s) {
        ParticleSystem& ps = s.CreateObject("smoke").AddComponent<ParticleSystem>();
        ps.burstCount = 64;
        ps.lifetime = 0.4f;
        ps.gravity = {0, -3, 0};
        ps.colors = {{1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}};
    });
    engine.scenes.LoadSceneNow(0);
    engine.Tick(engine.FixedStep());
    ParticleSystem& ps = *engine.scene().FindObjectOfType<ParticleSystem>();
    ps.Play();  // sizes the particle array

    int replays = 0;
    alloc::Scope scope;
    for (int i = 0; i < 240; ++i) {
        if (!ps.isPlaying()) {
            ps.Play();
            ++replays;
        }
        engine.Tick(engine.FixedStep());
    }
    EXPECT_EQ(scope.Made(), 0u);
    EXPECT_GE(replays, 5);  // the effect really ran out and played again
}
