// TweenAllocTest.cpp -- a steady set of playing tweens and sequences allocates nothing per frame
// (building them may). The counting operator new is AllocationCounter.cpp's, for this binary.
#include <gtest/gtest.h>

#include "AllocationCounter.hpp"
#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

class Group : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 1.0f;
};

}  // namespace

TEST(TweenAllocations, SteadyPlaybackMakesNoHeapAllocation) {
    Engine engine;
    engine.scenes.Register(0, [](Scene&) {});
    engine.scenes.LoadSceneNow(0);
    Scene& s = engine.scene();
    TweenManager& tw = engine.tweens;
    int updates = 0, laps = 0;
    float sum = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Transform& t = s.CreateObject("hat").transform();
        Group& g = t.gameObject().AddComponent<Group>();
        tw.LocalRotate(t, {0, 0, 360}, 0.5f, RotateMode::LocalAxisAdd).SetLoops(-1).SetEase(Ease::Linear);
        tw.Move(t, {10, 0, 0}, 100.0f).OnUpdate([&updates] { ++updates; });
        tw.ScaleY(t, 2.0f, 0.75f).SetLoops(-1);
        tw.PunchScale(t, Vec3(0.25f), 0.35f, 10, 1.0f).SetLoops(-1);
        tw.Fade(g, 0.0f, 60.0f);
        tw.Float(0.0f, 1.0f, 30.0f, [&sum](float v) { sum += v; });
        // A looping sequence of nested tweens, a nested sequence and callbacks.
        Transform& hand = s.CreateObject("hand").transform();
        Sequence inner = tw.CreateSequence()
                             .Append(tw.LocalJump(hand, {1, 0, 0}, 0.5f, 0.25f))
                             .Join(tw.LocalRotate(hand, {0, 0, 360}, 0.25f, RotateMode::LocalAxisAdd))
                             .SetEase(Ease::OutQuad);
        tw.CreateSequence()
            .Append(tw.Scale(hand, 0.8f, 0.1f))
            .Join(tw.LocalMove(hand, {4, 0, 0}, 0.5f))
            .Append(inner)
            .AppendCallback([&laps] { ++laps; })
            .Append(tw.LocalMove(hand, {0, 0, 0}, 0.25f))
            .SetLoops(-1)
            .PrependInterval(0.1f);
    }
    for (int i = 0; i < 5; ++i) engine.Tick(engine.FixedStep());  // every tween has started

    alloc::Scope scope;
    for (int i = 0; i < 600; ++i) engine.Tick(engine.FixedStep());
    EXPECT_EQ(scope.Made(), 0u);
    EXPECT_EQ(engine.tweens.ActiveCount(), 7 * 20);
    EXPECT_GT(updates, 600 * 20 - 1);
    EXPECT_GT(laps, 20 * 6);  // about 8 laps of 1.2 s each in 10 s
    EXPECT_GT(sum, 0.0f);
}
