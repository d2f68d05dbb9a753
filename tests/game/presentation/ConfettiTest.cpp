// ConfettiTest.cpp -- the confetti bursts going off a quarter of a second apart, on a completed
// level or by hand.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "game/presentation/ConfettiController.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

using testing::GameHarness;

// Both triggers must give the same timing: bursts 0, 1 and 2 are expected at 0, 0.25 and 0.5 s
// after the trigger. The tolerance of 1.5 / 60 = 0.025 s is one and a half frames, because a start
// is seen on a frame boundary.
TEST(Confetti, BurstsGoOffInListOrderAQuarterOfASecondApart) {
    struct Trigger {
        const char* name;
        std::function<void(GameHarness&)> fire;
    };
    const Trigger triggers[] = {
        {"level completed", [](GameHarness& g) { g.content().levelEventSo.InvokeOnLevelCompleted(); }},
        {"by hand", [](GameHarness& g) { g.Find<ConfettiController>()->LevelEventSo_OnLevelCompleted(); }},
    };
    for (const Trigger& trigger : triggers) {
        SCOPED_TRACE(trigger.name);
        GameHarness game;
        game.Load();
        game.Tick(30);
        const std::vector<engine::ParticleSystem*> bursts = game.Find<ConfettiController>()->confettiParticleSystems;
        ASSERT_EQ(bursts.size(), 3u);
        for (const engine::ParticleSystem* b : bursts) ASSERT_FALSE(b->isPlaying());

        const double t0 = game.engine.time.time;
        trigger.fire(game);
        // -1 stands for "not seen playing yet". A burst that stays silent keeps it and fails the
        // timing check below.
        std::vector<double> started(bursts.size(), -1.0);
        for (int frame = 0; frame <= 45; ++frame) {
            // Sampled before the tick, so a burst started inside the trigger itself is noted at 0
            // s. The first sighting is kept, even if the burst later stops.
            for (std::size_t i = 0; i < bursts.size(); ++i)
                if (started[i] < 0.0 && bursts[i]->isPlaying()) started[i] = game.engine.time.time - t0;
            game.Tick();
        }
        for (std::size_t i = 0; i < bursts.size(); ++i)
            EXPECT_NEAR(started[i], 0.25 * static_cast<double>(i), 1.5 / 60.0) << "burst " << i;
    }
}

}  // namespace
}  // namespace game
