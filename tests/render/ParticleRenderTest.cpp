// ParticleRenderTest.cpp -- playing effects are drawn where their particles are, fade over
// their life, and vanish when they stop.
#include "RenderFixture.hpp"

#include "engine/platform/Headless.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/scene/art/EffectArt.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// A smoke puff as the hat group sets one up: no renderer of its own, so the default soft style.
ParticleSystem& AddSmoke(GameObject& obj) {
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.burstCount = 14;
    ps.lifetime = 0.7f;
    ps.startSizeMin = 0.25f;
    ps.startSizeMax = 0.45f;
    ps.colors = {{0.95f, 0.95f, 0.95f, 0.85f}};
    return ps;
}

// Pixels that are not the black background.
double Lit(const Picture& p) { return 1.0 - p.Coverage({0, 0, 0, 255}, 6); }

}  // namespace

TEST_F(RenderTest, EffectsAreDrawnWhilePlayingAndGoneAfterwards) {
    for (const bool confetti : {false, true}) {
        ParticleSystem* effect = nullptr;
        Draw([&](Scene& s) {
            AddCamera(s, {0, 0, -6});
            auto& obj = s.CreateObject("effect");
            effect = confetti ? &game::AddConfettiBurst(obj) : &AddSmoke(obj);
            effect->gravity = {0, 0, 0};  // keep every particle in view
            effect->startSpeedMin = effect->startSpeedMax = 0.5f;
        });
        const double before = Lit(Draw(*_engine, 90, 160));
        effect->Play();
        RunFrames(*_engine, 2);
        const double early = Lit(Draw(*_engine, 90, 160));
        EXPECT_EQ(renderer().stats().particles, effect->burstCount);
        effect->Stop();
        const double after = Lit(Draw(*_engine, 90, 160));
        EXPECT_EQ(before, 0.0) << (confetti ? "confetti" : "smoke");
        EXPECT_GT(early, 0.001) << (confetti ? "confetti" : "smoke");
        EXPECT_EQ(after, 0.0) << (confetti ? "confetti" : "smoke");
    }
}

TEST_F(RenderTest, SmokeThinsOutTowardsTheEndOfItsLife) {
    ParticleSystem* smoke = nullptr;
    Draw([&](Scene& s) {
        AddCamera(s, {0, 0, -6});
        smoke = &AddSmoke(s.CreateObject("smoke"));
        smoke->gravity = {0, 0, 0};
        smoke->startSpeedMin = smoke->startSpeedMax = 0.0f;  // all in one spot: its centre
        smoke->radius = 0.0f;
        smoke->burstCount = 1;  // one puff: overlapping ones would hide the fading
    });
    smoke->Play();
    RunFrames(*_engine, 1);
    const Rgba young = Draw(*_engine, 90, 160).At(45, 80);
    RunSeconds(*_engine, smoke->lifetime * 0.85);
    const Rgba old = Draw(*_engine, 90, 160).At(45, 80);
    EXPECT_GT(young.r, 150);
    EXPECT_LT(old.r, young.r / 2) << "a fading puff lets the background through";
}
