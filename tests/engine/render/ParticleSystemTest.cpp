// ParticleSystemTest.cpp -- bursts: where and how many, their starting draws, lifetimes, motion
// under gravity, and replay from a seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/Headless.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace engine;

namespace {

// Plays bursts in a real engine and reads the live particles back after a chosen number of fixed
// 1/60 s frames. The fixture's effect hangs under a moved and scaled parent and uses narrow, known
// ranges for speed, size and lifetime, so tests can work out bounds by hand. Play draws a whole
// burst at once, and the frames that follow age and move it in world space. The replay test uses
// separate engines, so that the seed is the one thing that differs between runs.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes.Register(0, [](Scene& s) {
            Transform& holder = s.CreateObject("holder").transform();
            // Position and scale both count: local (0, 1, 0) times 3 plus (2, 0, 0) is (2, 3, 0).
            // Leaving out the scale would give y 1.
            holder.SetLocalPosition({2, 0, 0});
            holder.SetLocalScale({3, 3, 3});
            GameObject& fx = s.CreateObject("smoke", &holder);
            fx.transform().SetLocalPosition({0, 1, 0});  // world (2, 3, 0)
            ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
            ps.burstCount = 40;
            ps.lifetime = 0.5f;
            ps.startSpeedMin = 2.0f;
            ps.startSpeedMax = 4.0f;
            ps.startSizeMin = 0.2f;
            ps.startSizeMax = 0.6f;
            ps.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
        });
        engine.scenes.LoadSceneNow(0);
        RunFrames(engine, 1);  // past Start, so Update runs from now on
        fx = engine.scene().FindObjectOfType<ParticleSystem>();
    }
    Engine engine;
    ParticleSystem* fx = nullptr;
};

// Keeps the order of the particles, so two runs are compared particle by particle.
std::vector<Vec3> Positions(const ParticleSystem& ps) {
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

// A whole run from one seed: the positions after a few frames.
std::vector<Vec3> RunWithSeed(std::uint64_t seed) {
    Engine e;
    e.scenes.Register(0, [](Scene& s) {
        ParticleSystem& ps = s.CreateObject("fx").AddComponent<ParticleSystem>();
        ps.burstCount = 25;
        ps.gravity = {0, -9.8f, 0};
        ps.radius = 0.5f;
    });
    e.scenes.LoadSceneNow(0);
    // Seeded after loading and before Play, so the burst's draws begin from the seed whatever
    // loading may have used.
    e.random.Seed(seed);
    RunFrames(e, 1);
    e.scene().FindObjectOfType<ParticleSystem>()->Play();
    RunFrames(e, 10);
    return Positions(*e.scene().FindObjectOfType<ParticleSystem>());
}

}  // namespace

TEST_F(ParticleTest, PlayEmitsTheBurstAtTheWorldPosition) {
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    ASSERT_EQ(fx->particleCount(), 40);
    for (const Particle& p : fx->particles()) {
        EXPECT_NEAR(glm::distance(p.position, Vec3(2, 3, 0)), 0.0f, 1e-5f);
        EXPECT_EQ(p.age, 0.0f);
    }
}

TEST_F(ParticleTest, StartingDrawsStayInTheirRanges) {
    fx->Play();
    int seen[3] = {0, 0, 0};
    for (const Particle& p : fx->particles()) {
        const float speed = glm::length(p.velocity);
        // The slack is for rounding when a length is taken back out of a velocity; the sizes below
        // are compared without any.
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.6f);
        const auto it = std::find(fx->colors.begin(), fx->colors.end(), p.color);
        // Stops here on an unknown colour, because the index below would otherwise run past the
        // end of seen.
        ASSERT_NE(it, fx->colors.end());
        ++seen[it - fx->colors.begin()];
    }
    // With even draws, the chance that 40 of them miss one of the 3 colours is about 3 in 10
    // million.
    for (int n : seen) EXPECT_GT(n, 0);  // 40 draws of 3 colours use every one
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetime) {
    fx->Play();
    // Frame 30 would land right on the 0.5 s lifetime, where rounding decides, so the checks are
    // made at 28 and 31 frames.
    RunFrames(engine, 28);  // 0.467 s
    EXPECT_EQ(fx->particleCount(), 40);
    EXPECT_NEAR(fx->particles()[0].age, 28.0f / 60.0f, 1e-4f);
    RunFrames(engine, 3);  // 0.517 s
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleTest, MotionFollowsVelocityAndGravity) {
    fx->gravity = {0, -10, 0};
    fx->Play();
    // A copy, since the frames below change the particle in place. Nothing dies within 0.1 s, so
    // index 0 is still the same particle afterwards.
    const Particle start = fx->particles()[0];
    RunFrames(engine, 6);
    const Particle& p = fx->particles()[0];
    const float t = 6.0f / 60.0f;
    // Velocity gains g*t; the semi-implicit step moves by v*t + g*t*(t + dt)/2.
    EXPECT_NEAR(p.velocity.y, start.velocity.y - 10 * t, 1e-4f);
    // Velocity is updated before position, so 6 steps add 1 + 2 + ... + 6 = 21 parts of g*dt*dt:
    // -10 * 21 / 3600 = -0.0583. The smooth formula g*t*t/2 would give -0.05 and miss the
    // tolerance.
    const Vec3 expected = start.position + start.velocity * t + Vec3(0, -10, 0) * (t * (t + 1.0f / 60.0f) / 2.0f);
    EXPECT_NEAR(glm::distance(p.position, expected), 0.0f, 1e-4f);
}

TEST_F(ParticleTest, ParticlesStayInWorldSpaceWhenTheEffectMoves) {
    fx->Play();
    fx->transform().SetPosition({-50, 0, 0});
    RunFrames(engine, 3);
    // At no more than 4 units a second a particle flies about 0.2 in 3 frames; one carried along
    // with the effect would be some 52 away.
    for (const Particle& p : fx->particles()) EXPECT_LT(glm::distance(p.position, Vec3(2, 3, 0)), 1.0f);

    fx->Play();  // a new burst puffs where the effect now is
    for (const Particle& p : fx->particles()) EXPECT_NEAR(glm::distance(p.position, Vec3(-50, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(ParticleTest, PlayAgainRestartsAndStopClears) {
    fx->Play();
    RunFrames(engine, 20);
    fx->Play();
    // The first burst is only 0.33 s old and still alive, so 40 and not 80 shows that Play
    // replaces it.
    EXPECT_EQ(fx->particleCount(), 40);
    EXPECT_EQ(fx->particles()[0].age, 0.0f);
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);
    RunFrames(engine, 1);
    EXPECT_EQ(fx->particleCount(), 0);
}

// An effect with nothing out is left alone by the frames; a burst after that, whether its
// last one died or was stopped, ages and moves again from the frame it was played in.
TEST_F(ParticleTest, ABurstAfterTheLastOneEndedMovesAgain) {
    for (const bool stopped : {false, true}) {
        fx->Play();
        if (stopped) fx->Stop();
        // 40 frames are 0.67 s, longer than the lifetime, so a burst that was not stopped has died
        // by now.
        RunFrames(engine, 40);
        ASSERT_FALSE(fx->isPlaying()) << (stopped ? "stopped" : "died");
        fx->Play();
        const Vec3 start = fx->particles()[0].position;
        RunFrames(engine, 3);
        // Just the 3 frames since Play count; the idle ones before it must not be added to the
        // age.
        EXPECT_NEAR(fx->particles()[0].age, 3.0f / 60.0f, 1e-4f) << (stopped ? "stopped" : "died");
        EXPECT_GT(glm::distance(fx->particles()[0].position, start), 0.0f) << (stopped ? "stopped" : "died");
        // Lets this burst run out, so the next pass also starts with nothing alive.
        RunFrames(engine, 40);
    }
}

TEST_F(ParticleTest, ConeOpensAlongTheTurnedUpAxis) {
    fx->shape = ParticleSystem::Shape::Cone;
    fx->coneAngle = 20.0f;
    // A quarter turn about Z takes +Y to -X, the axis the angles are measured from.
    fx->transform().SetLocalEulerAngles({0, 0, 90});  // up now points along -X
    fx->Play();
    float widest = 0;
    for (const Particle& p : fx->particles()) {
        const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), Vec3(-1, 0, 0))));
        EXPECT_LE(angle, 20.0f + 0.01f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 10.0f);  // spread over the cone, not a single line
}

TEST_F(ParticleTest, SphereSpreadsEveryWay) {
    fx->Play();
    // Each bound starts at the far end of the range for a unit vector, so the first direction
    // replaces it.
    Vec3 lo(1), hi(-1);
    for (const Particle& p : fx->particles()) {
        lo = glm::min(lo, glm::normalize(p.velocity));
        hi = glm::max(hi, glm::normalize(p.velocity));
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(lo[axis], -0.5f) << axis;
        EXPECT_GT(hi[axis], 0.5f) << axis;
    }
}

TEST_F(ParticleTest, EmptyBurstAndEmptyColoursAreHarmless) {
    fx->colors.clear();
    fx->burstCount = 3;
    fx->Play();
    // With no colours to draw from, particles get the default Color.
    for (const Particle& p : fx->particles()) EXPECT_EQ(p.color, Color{});
    fx->burstCount = 0;
    // The 3 particles are still out at this point, so an empty burst also clears the one before
    // it.
    fx->Play();
    EXPECT_FALSE(fx->isPlaying());
}

TEST(ParticleReplay, SameSeedSamePositions) {
    const std::vector<Vec3> a = RunWithSeed(1234), b = RunWithSeed(1234), c = RunWithSeed(99);
    // Without the size check, two empty runs would compare equal and prove nothing.
    ASSERT_EQ(a.size(), 25u);
    // Exact equality with no tolerance: a replay has to repeat each position to the last bit.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
