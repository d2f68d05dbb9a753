// TweenTest.cpp -- single tweens in a running engine: when they start and read their start
// values, callback order, the shortcut tweens' math, delays, loops and handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TweenWorld.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace tweentest;

namespace {

// The second base gives each test its own engine and journal, so frame numbers in the expected
// journals count from the test's own first Tick. Frame 0 is the time before that Tick. Tests that
// run several cases build a local TweenWorld w per case, so nothing carries over. Inside those
// loops, tweens must be built through w.tweens and stepped with w.Tick, because the fixture's own
// engine stands still there.
class Tweens : public ::testing::Test, protected TweenWorld {};

// Builds a tween from its Update in a chosen frame.
class BuildsInUpdate : public Component {
public:
    int frame = 0;
    std::function<void()> build;
    void Update() override {
        // The comparison is for equality, so build runs in one frame and not in the later ones.
        if (engine().time.frameCount == frame) build();
    }
};

// The function is taken by value so that it lives in the coroutine's own frame. The caller passes
// a temporary, and a reference to it would dangle once the routine suspends at the co_await.
Task<void> BuildAfterFrames(TweenWorld* w, int frames, std::function<void()> build) {
    co_await w->engine.scheduler.DelayFrame(frames);
    build();
}

}  // namespace

TEST_F(Tweens, ReadsItsStartOnTheFirstAdvanceAndCallsBackInOrder) {
    Transform& t = Make("box");
    // The values compared as text are sums of binary fractions, so the six decimals of
    // std::to_string come out the same on each run.
    auto note = [&](const std::string& what) { Note(what + " x=" + std::to_string(t.localPosition().x)); };
    // From 2 to 1 in four steps, x drops by 0.25 a step. OnStart sees the untouched 2, while
    // OnUpdate already sees the value written in that advance: 1.75, then 1.5. The last advance
    // runs update, complete and kill in that order, all in frame 4.
    tweens.LocalMoveX(t, 1.0f, 0.25f)
        .SetEase(Ease::Linear)
        .OnStart([&] { note("start"); })
        .OnUpdate([&] { note("update"); })
        .OnComplete([&] { note("complete"); })
        .OnKill([&] { note("kill"); });
    t.SetLocalPosition({2, 0, 0});  // after building, before the first advance: the start is 2
    // Two frames more than the tween needs, so a callback that fired again after the kill would
    // show up in the journal.
    Tick(6);
    EXPECT_EQ(j, (Journal{"start x=2.000000@1", "update x=1.750000@1", "update x=1.500000@2", "update x=1.250000@3",
                          "update x=1.000000@4", "complete x=1.000000@4", "kill x=1.000000@4"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Tweens, FirstAdvanceIsInTheFrameAfterTheBuild) {
    Transform& t = Make("box");
    auto build = [&](const std::string& who) {
        // The name is captured by copy because the parameter refers to a temporary string that is
        // gone when the returned function runs, frames later. The box is captured by reference and
        // has to outlive those calls.
        return [this, &t, who] { tweens.Scale(t, 2.0f, 1.0f).OnStart(Noter(who)); };
    };
    // In frame 2: from an Update, from a routine, and from a tween callback in the tween phase.
    auto& builder = engine.scene().CreateObject("builder").AddComponent<BuildsInUpdate>();
    builder.frame = 2;
    builder.build = build("update");
    Task<void> routine = BuildAfterFrames(this, 2, build("routine"));
    // Two steps long, so it completes in frame 2 and builds the new tween while the tween pass is
    // still running. That tween must wait for the next pass, which is why its start is expected in
    // frame 3 and not in frame 2.
    tweens.Float(0, 1, 2 * kStep, [](float) {}).OnComplete(build("callback"));
    // The second pair of parentheses calls the function at once, in frame 0, so the first advance
    // falls in frame 1.
    build("scene build")();
    Tick(4);
    EXPECT_EQ(j, (Journal{"scene build@1", "routine@3", "update@3", "callback@3"}));
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    Transform& t = Make("box");
    tweens.Scale(t, 3.0f, 0.25f);
    Tick(2);  // halfway: OutQuad(0.5) = 0.75
    // From 1 to 3 at 0.75 of the way: 1 + 2 * 0.75 = 2.5. A linear default would give 2.
    ExpectVec(t.localScale(), Vec3(2.5f));
}

TEST_F(Tweens, SingleAxisTweensWriteOnlyTheirAxis) {
    // The z position and the x and z scale differ from the usual 0 and 1, so a tween that wrote a
    // whole vector from defaults would be noticed.
    Transform& t = Make("box", {0, 0, 5});
    t.SetLocalScale({2, 1, 3});
    tweens.LocalMoveX(t, 1.0f, 0.25f);
    tweens.LocalMoveY(t, 2.0f, 0.5f);
    tweens.ScaleY(t, 4.0f, 0.25f);
    Tick(4);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(t.localPosition().z, 5.0f);
    ExpectVec(t.localScale(), {2, 4, 3});
    // Now the y tween runs alone for four more frames. If it wrote back the x it saw at its start,
    // the finished x of 1 would fall back to 0.
    Tick(4);
    ExpectVec(t.localPosition(), {1, 2, 5});
}

TEST_F(Tweens, MoveWorksInWorldSpaceAndLocalMoveInTheParents) {
    Transform& parent = Make("parent", {10, 0, 0});
    Transform& a = Make("a");
    Transform& b = Make("b");
    a.SetParent(&parent, false);
    b.SetParent(&parent, false);
    // The same numbers mean different places: to stand at world x 1 under a parent at x 10, a's
    // local x has to end at -9, while b ends at local x 1, which is world x 11.
    tweens.Move(a, {1, 2, 3}, 0.25f);
    tweens.LocalMove(b, {1, 2, 3}, 0.25f);
    Tick(4);
    ExpectVec(a.position(), {1, 2, 3});
    ExpectVec(b.position(), {11, 2, 3});
}

TEST_F(Tweens, JumpArcsOverTheStraightLine) {
    struct Case {
        Ease ease;
        Vec3 mid;  // at half the duration
    };
    const Case cases[] = {
        // Linear: halfway along, the full height above the line.
        {Ease::Linear, {1.0f, 0.5f + 3.0f, 2.0f}},
        // Default OutQuad: 75 % along, and 4 * 3 * 0.75 * 0.25 above it.
        {Ease::OutQuad, {1.5f, 0.75f + 2.25f, 3.0f}},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        Transform& t = w.Make("hat");
        w.tweens.LocalJump(t, {2, 1, 4}, 3.0f, 0.5f).SetEase(c.ease);
        w.Tick(4);
        ExpectVec(t.localPosition(), c.mid);
        // The end is compared exactly. The arc term 4 * 3 * p * (1 - p) is zero at p = 1, so no
        // height may be left over at landing.
        w.Tick(4);
        EXPECT_EQ(t.localPosition(), Vec3(2, 1, 4)) << EaseName(c.ease);
    }
}

TEST_F(Tweens, AddModeSpinTurnsOnceAndEndsWhereItBegan) {
    Transform& t = Make("hat");
    // A start turned about Y makes the hat's own Z axis differ from the parent's, so a spin about
    // the wrong one would fail the checks below.
    t.SetLocalEulerAngles({0, 30, 0});
    const Quat start = t.localRotation();
    tweens.LocalRotate(t, {0, 0, 360}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    // The hat's own X axis, seen in its start frame, every quarter turn about its own Z.
    const Vec3 expected[] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    // The full turn takes eight steps of 45 degrees, so two steps make a quarter turn. The checks
    // on the way matter because start and end are the same orientation: blending straight between
    // them would hardly move the hat and still pass the final check.
    for (const Vec3& axis : expected) {
        Tick(2);
        // Multiplying by the inverse of the start rotation removes the initial 30 degrees, which
        // leaves the spin by itself.
        ExpectVec(glm::inverse(start) * t.localRotation() * Vec3(1, 0, 0), axis, 1e-4f);
    }
    // A quaternion and its negative are the same rotation, and a full turn can arrive at the
    // negative, so the dot product may be -1 as well as 1.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), start)), 1.0f, 1e-5f);
}

TEST_F(Tweens, FastModeTakesTheShortWayOnEachAxis) {
    struct Case {
        Vec3 from, to, mid;
    };
    // In each row the axes go their own short way. In the last one, y goes from 200 up by 160 to
    // 360 rather than down by 200, so its middle is 280, while x passes 20 and z passes 10.
    const Case cases[] = {
        {{0, 0, 270}, {0, 0, 0}, {0, 0, 315}},    // up through 360, not back through 135
        {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 0}, {0, 0, 45}},
        {{10, 200, 20}, {30, 0, 0}, {20, 280, 10}},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        Transform& t = w.Make("hat");
        t.SetLocalEulerAngles(c.from);
        w.tweens.LocalRotate(t, c.to, 0.5f).SetEase(Ease::Linear);
        w.Tick(4);
        const Vec3 mid = t.localEulerAngles();
        // Angles are compared by their difference around the circle, because 359.99 and 0 are
        // nearly the same angle but far apart as numbers.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(DeltaAngle(mid[i], c.mid[i]), 0.0f, 1e-2f) << "axis " << i;
        w.Tick(4);
        const Vec3 end = t.localEulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(DeltaAngle(end[i], c.to[i]), 0.0f, 1e-2f) << "axis " << i;
    }
}

TEST_F(Tweens, PunchSwingsAroundTheStartScaleAndSettlesOnIt) {
    struct Case {
        float punch, duration;
        int vibrato;
        Ease ease;
        float offsets[6];  // scale minus 1 after each of six equal steps
    };
    // Both rows have one swing out, taking two of the six steps, and one back, taking four,
    // although their vibrato differs. In the second row the first step is half of the way out:
    // 0.15 * 0.75 = 0.1125. The third is a quarter of the way back, where OutQuad is 0.4375,
    // leaving 0.15 * 0.5625 = 0.084375.
    const Case cases[] = {
        // Out over the first third, back over the rest; Linear within each segment.
        {0.25f, 0.35f, 1, Ease::Linear, {0.125f, 0.25f, 0.1875f, 0.125f, 0.0625f, 0.0f}},
        // The default OutQuad within each segment.
        {0.15f, 0.1f, 10, Ease::OutQuad, {0.1125f, 0.15f, 0.084375f, 0.0375f, 0.009375f, 0.0f}},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        Transform& t = w.Make("hat");
        Tween punch = w.tweens.PunchScale(t, Vec3(c.punch), c.duration, c.vibrato, 1.0f).SetEase(c.ease);
        for (float offset : c.offsets) {
            // A sixth of these durations is not an exact binary fraction, unlike kStep, so the
            // values on the way get a wider tolerance.
            w.Tick(1, c.duration / 6);
            ExpectVec(t.localScale(), Vec3(1.0f + offset), 1e-4f);
        }
        // The rounding of the steps must not show at the end: the scale is exactly the start again
        // and the tween is over after the sixth step.
        EXPECT_EQ(t.localScale(), Vec3(1.0f));
        EXPECT_FALSE(punch.IsActive());
    }
}

TEST_F(Tweens, FadeAndAnchorShortcutsDriveTheComponentPassed) {
    GameObject& o = engine.scene().CreateObject<FakeRect>("panel");
    // The cast is valid because CreateObject was told to make a FakeRect as the object's
    // transform.
    auto& rect = static_cast<FakeRect&>(o.transform());
    auto& group = o.AddComponent<FakeGroup>();
    rect.SetAnchoredPosition({5, 6});
    tweens.Fade(group, 0.0f, 0.25f);
    tweens.AnchorPosX(rect, 103.0f, 0.25f).SetEase(Ease::Linear);
    tweens.AnchorPosY(rect, -286.0f, 0.5f).SetEase(Ease::Linear);
    // Two steps are half of the x tween but a quarter of the y tween: x is 5 + 98 / 2 = 54, and y
    // is 6 - 292 / 4 = -67.
    Tick(2);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);  // 1 - OutQuad(0.5)
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 54.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 6.0f - 73.0f);
    Tick(6);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(103, -286));

    tweens.AnchorPos(rect, {0, 0}, 0.25f);
    tweens.Fade(group, 1.0f, 0.25f);
    // Killed before its first advance, the fade has written nothing, so alpha stays at 0 below
    // while the anchor tween on the same object runs to its end.
    EXPECT_EQ(tweens.KillTweensOf(group), 1);  // the fade's target is the group, not the rect
    Tick(4);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(group.alpha(), 0.0f);
}

TEST_F(Tweens, FadeAndAnchorFitTheEnginesCanvasGroupAndRectTransform) {
    // The goal bar rising to its place while it shrinks, and a screen fading out.
    GameObject& o = engine.scene().CreateObject<RectTransform>("bar");
    auto& bar = static_cast<RectTransform&>(o.transform());
    auto& group = o.AddComponent<CanvasGroup>();
    bar.SetAnchoredPosition({40, -600});
    bar.SetLocalScale({1, 1.25f, 1});
    tweens.Scale(bar, 1.0f, 0.25f).SetEase(Ease::Linear);
    Tween rise = tweens.AnchorPosY(bar, -286.0f, 0.25f).SetEase(Ease::Linear);
    tweens.Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    // Halfway for the rise, -600 + 314 / 2 = -443, and a quarter of the way for the fade, which
    // lasts twice as long.
    Tick(2);
    EXPECT_FLOAT_EQ(bar.anchoredPosition().y, -443.0f);
    EXPECT_FLOAT_EQ(bar.anchoredPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.75f);
    Tick(2);
    EXPECT_FALSE(rise.IsActive());
    EXPECT_EQ(bar.anchoredPosition(), Vec2(40, -286));
    EXPECT_EQ(bar.localScale(), Vec3(1.0f));
    Tick(4);
    EXPECT_EQ(group.alpha(), 0.0f);
}

TEST_F(Tweens, FloatTweensStepFromTheirStart) {
    std::vector<float> steps;
    tweens.Float(0.0f, 10.0f, 0.25f, [&](float v) { steps.push_back(v); }).SetEase(Ease::Linear);
    float value = 3.0f;
    std::vector<float> written;
    // The setter changes the very variable the getter reads. From 4 to 8 the steps are 5, 6, 7, 8.
    // A tween that read its start again on later advances would drift away from these values, and
    // one that read it when built would begin with 4.25.
    tweens.Float([&] { return value; }, [&](float v) { written.push_back(value = v); }, 8.0f, 0.25f)
        .SetEase(Ease::Linear);
    value = 4.0f;  // the getter is read on the first advance
    Tick(6);
    EXPECT_EQ(steps, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(written, (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));
}

TEST_F(Tweens, DelayPostponesTheStartAndTheReadOfStartValues) {
    Transform& t = Make("box");
    tweens.LocalMoveX(t, 1.0f, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart(Noter("start"));
    Tick(2);
    t.SetLocalPosition({-1, 0, 0});  // during the delay
    // The delay of four steps is used up exactly here, so the start callback runs and -1 is
    // recorded as the start, but no movement has happened yet. Two steps later x is halfway from
    // -1 to 1, which is 0.
    Tick(2);
    EXPECT_EQ(j, (Journal{"start@4"}));
    EXPECT_EQ(t.localPosition().x, -1.0f);
    Tick(2);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
    Tick(2);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(Tweens, LoopsRestartFromTheRecordedStart) {
    Transform& t = Make("box");
    Tween twice = tweens.LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2).OnComplete(Noter("complete"));
    Tween forever = tweens.ScaleX(t, 2.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // Four steps make a lap, so the fifth is a quarter into the second one: x is 0.25 again and
    // the scale is 1.25. Starting the lap from the end value instead would leave x at 1.
    Tick(5);  // one lap and a step
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.25f);
    // The eighth step ends the second lap. The value has to stay at the end and not wrap to the
    // start, and OnComplete fires once for the whole run, not once a lap.
    Tick(3);
    EXPECT_EQ(j, (Journal{"complete@8"}));
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FALSE(twice.IsActive());
    Tick(200);
    EXPECT_TRUE(forever.IsPlaying());
    // Elapsed counts on through the laps instead of starting over: 5 + 3 + 200 frames.
    EXPECT_FLOAT_EQ(forever.Elapsed(), 208 * kStep);
}

TEST_F(Tweens, KillWithoutCompleteLeavesValuesAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        TweenWorld w;
        Transform& t = w.Make("box");
        Tween tw = w.tweens.LocalMoveX(t, 1.0f, 0.5f)
                       .SetEase(Ease::Linear)
                       .OnComplete(w.Noter("complete"))
                       .OnKill(w.Noter("kill"));
        w.Tick(2);
        // Two of eight steps are done, so x is 0.25. Completing jumps to 1 and calls OnComplete
        // before OnKill, both inside this call, as the journal's frame 2 shows.
        tw.Kill(complete);
        EXPECT_EQ(t.localPosition().x, complete ? 1.0f : 0.25f);
        EXPECT_EQ(w.j, complete ? (Journal{"complete@2", "kill@2"}) : (Journal{"kill@2"}));
        EXPECT_FALSE(tw.IsActive());
        t.SetLocalPosition({7, 0, 0});
        w.Tick(10);
        EXPECT_EQ(t.localPosition().x, 7.0f);  // nothing writes it any more
    }
}

TEST_F(Tweens, CompletingAPunchSettlesItOnItsStart) {
    Transform& t = Make("picture");
    Tween punch = tweens.PunchScale(t, Vec3(0.25f), 0.35f, 1, 1.0f);
    Tick(1);
    EXPECT_GT(t.localScale().x, 1.0f);
    // The end of a punch is its recorded start, not the swung-out scale of this moment.
    punch.Complete();
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
    // Completing one before it has advanced still reads the start, so it ends at rest there.
    t.SetLocalScale(Vec3(2.0f));
    tweens.PunchScale(t, Vec3(0.25f), 0.35f, 1, 1.0f).Complete();
    EXPECT_EQ(t.localScale(), Vec3(2.0f));
}

TEST_F(Tweens, ADeadHandleIsHarmlessAndNeverReachesTheSlotsNextTween) {
    Transform& t = Make("box");
    Tween old = tweens.LocalMoveX(t, 1.0f, 0.125f);
    Tick(3);
    ASSERT_FALSE(old.IsActive());
    Tween next = tweens.LocalMoveY(t, 1.0f, 0.25f).SetEase(Ease::Linear);  // may reuse old's slot
    // Had any of these reached the new tween, it would be delayed, loop without end or complete at
    // once, and the Pause below would hold it still. The checks after the next four frames would
    // then fail.
    old.SetEase(Ease::InBack).SetDelay(5).SetLoops(-1).OnComplete(Noter("old complete"));
    old.Kill(true);
    old.Pause();
    EXPECT_EQ(old.Duration(), 0.0f);
    EXPECT_FALSE(old == next);
    Tick(4);
    EXPECT_EQ(t.localPosition().y, 1.0f);
    EXPECT_TRUE(j.empty());
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(Tweens, PauseHoldsTheClock) {
    Transform& t = Make("box");
    Tween tw = tweens.LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear);
    Tick(1);
    tw.Pause();
    // Longer than the three steps that were left, so a clock that kept running would have finished
    // the tween during the pause.
    Tick(5);
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
    tw.Play();
    Tick(3);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(Tweens, KillTweensOfStopsOnlyThatTargetsTweens) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    tweens.LocalMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear);
    tweens.ScaleY(a, 3.0f, 0.5f).SetEase(Ease::Linear);
    tweens.LocalMoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tick(2);
    // After two of eight steps a stands at x 0.25 and y scale 1 + 2 * 0.25 = 1.5. It has to keep
    // these values while b plays on to its end.
    EXPECT_EQ(tweens.KillTweensOf(a), 2);
    Tick(6);
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(a.localScale().y, 1.5f);
    EXPECT_EQ(b.localPosition().x, 1.0f);

    tweens.LocalMoveX(a, 2.0f, 0.5f).OnComplete(Noter("complete"));
    Tick(1);
    // With true as the second argument the tween jumps to its end value and its OnComplete runs
    // inside the call, in frame 9, after 2 + 6 + 1 steps.
    EXPECT_EQ(tweens.KillTweensOf(a, true), 1);
    EXPECT_EQ(a.localPosition().x, 2.0f);
    EXPECT_EQ(j, (Journal{"complete@9"}));
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
    Transform& parent = Make("parent");
    Transform& child = Make("child");
    // Destroying the parent takes the child along, so the child's tween must die too although the
    // child is never destroyed by name.
    child.SetParent(&parent);
    Tween p = tweens.LocalMoveX(parent, 1.0f, 0.5f).OnComplete(Noter("parent complete")).OnKill(Noter("parent kill"));
    Tween c = tweens.ScaleY(child, 2.0f, 0.5f).OnComplete(Noter("child complete")).OnKill(Noter("child kill"));
    Tick(2);
    engine.scene().Destroy(parent.gameObject());  // takes effect at the end of frame 3
    Tick(1);
    EXPECT_FALSE(p.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(j, (Journal{"parent kill@3", "child kill@3"}));
    Tick(10);  // nothing may write to the freed objects (the ASan build checks)
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Tweens, ASceneUnloadKillsEveryTween) {
    Transform& t = Make("box");
    tweens.LocalMoveX(t, 1.0f, 1.0f).OnKill(Noter("kill"));
    tweens.CreateSequence().Append(tweens.ScaleY(t, 2.0f, 1.0f)).OnKill(Noter("sequence kill"));
    // This tween moves no object, so the destruction of the scene's objects alone would not end
    // it. The unload has to kill it as well.
    tweens.Float(0, 1, 1, [](float) {}).OnKill(Noter("float kill"));
    Tick(2);
    // The load is carried out during the next Tick, which is why the kills are noted in frame 3
    // and not in frame 2.
    engine.scenes.LoadScene(0);
    Tick(1);
    EXPECT_EQ(j, (Journal{"kill@3", "sequence kill@3", "float kill@3"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Tweens, NoTweenIsMadeForADestroyedTarget) {
    Transform& t = Make("box");
    engine.scene().DestroyImmediate(t.gameObject());
    Tween tw = tweens.LocalMoveX(t, 1.0f, 0.25f);
    // The refusal comes back as a dead handle, which callers can go on using like that of a
    // finished tween, and it leaves a message in the log.
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(engine.log.Contains("destroyed"));
}
