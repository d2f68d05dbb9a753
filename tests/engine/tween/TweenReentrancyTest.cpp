// TweenReentrancyTest.cpp -- callbacks and awaiting routines that kill, build and destroy while
// the update pass runs, and co_await on tweens. The ASan build checks that nothing dangles.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TweenWorld.hpp"

using namespace tweentest;

namespace {

class Reentrancy : public ::testing::Test, protected TweenWorld {};

Task<void> AwaitTween(TweenWorld* w, TweenHandle t, std::string name) {
    w->Note(name + " waits");
    co_await t;
    w->Note(name + " resumed");
}

// Awaits `first`, then from inside the tween pass kills `other`, builds a tween and destroys
// an object some tween is moving.
Task<void> AwaitThenMeddle(TweenWorld* w, Sequence first, Sequence other, GameObject* doomed, Transform* box) {
    co_await first;
    other.Kill();
    w->tweens.LocalMoveX(*box, 5.0f, 0.25f).OnStart(w->Noter("new tween starts"));
    w->engine.scene().DestroyImmediate(*doomed);
    w->Note("meddled");
}

// A component that owns a routine waiting on a tween.
class Waiter : public Component {
public:
    TweenWorld* world = nullptr;
    Task<void> Wait(TweenHandle t) {
        co_await t;
        world->Note("waiter resumed");
    }
};

}  // namespace

TEST_F(Reentrancy, ACallbackKillingItsOwnSequenceStopsItThere) {
    Transform& t = Make("box");
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.125f, [&] {
            Note("kill");
            seq.Kill();
        })
        .InsertCallback(0.125f, Noter("same time, after the kill"))
        .InsertCallback(0.25f, Noter("later"))
        .OnKill(Noter("killed"));
    Tick(10);
    EXPECT_EQ(j, (Journal{"kill@2", "killed@2"}));
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Reentrancy, ANestedTweensCallbackCanKillOrCompleteItsSequence) {
    for (bool complete : {false, true}) {
        TweenWorld w;
        Transform& t = w.Make("box");
        Sequence seq = w.tweens.CreateSequence();
        seq.Append(w.tweens.LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).OnUpdate([&] {
               if (w.Frame() == 2) seq.Kill(complete);
           }))
            .Append(w.tweens.LocalMoveY(t, 1.0f, 0.25f).OnStart(w.Noter("second starts")))
            .OnComplete(w.Noter("complete"));
        w.Tick(10);
        EXPECT_EQ(w.j, complete ? Journal{"complete@2"} : Journal{}) << complete;
        ExpectVec(t.localPosition(), complete ? Vec3(1, 1, 0) : Vec3(0.5f, 0, 0));
    }
}

TEST_F(Reentrancy, ATweenCanCompleteItselfFromItsOwnUpdate) {
    Transform& t = Make("box");
    Tween tw;
    tw = tweens.LocalMoveX(t, 1.0f, 1.0f).OnUpdate([&] { tw.Complete(); }).OnComplete(Noter("complete"));
    Tick(3);
    EXPECT_EQ(j, (Journal{"complete@1"}));
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(Reentrancy, ACallbackMayReplaceOrClearItselfWhileItRuns) {
    Transform& t = Make("box");
    Tween tw;
    // The capture is long enough to live on the heap: using it after the replacement would be
    // a use after free if the running callback were destroyed (the ASan build checks).
    const std::string tag = "first callback with a long enough name";
    tw = tweens.LocalMoveX(t, 1.0f, 1.0f).OnUpdate([&, tag] {
        tw.OnUpdate(Noter("replacement"));
        Note(tag);
    });
    Tween cleared;
    cleared = tweens.LocalMoveY(t, 1.0f, 1.0f).OnUpdate([&] {
        Note("clears itself");
        cleared.OnUpdate(nullptr);
    });
    Tick(3);
    EXPECT_EQ(j, (Journal{tag + "@1", "clears itself@1", "replacement@2", "replacement@3"}));
}

TEST_F(Reentrancy, EachPunchCompletesThePreviousOneOnTheSameTarget) {
    // Pictures arriving at a goal, from sequence callbacks and from the punches' own callbacks:
    // each arrival completes the running punch and starts a new one, keeping its handle.
    Transform& picture = Make("picture");
    Tween punch;
    int arrivals = 0;
    auto arrive = [&] {
        ++arrivals;
        if (punch.IsActive()) punch.Complete();
        punch = tweens.PunchScale(picture, Vec3(0.25f), 0.35f, 1, 1.0f).SetEase(Ease::Linear);
    };
    Sequence flights = tweens.CreateSequence();
    for (int i = 0; i < 6; ++i) flights.InsertCallback(0.125f * (i + 1), arrive);  // frames 2, 4, ... 12
    flights.InsertCallback(0.375f, arrive);                                        // a second one in frame 6
    tweens.LocalMoveX(picture, 1.0f, 0.125f).OnComplete(arrive);                   // and one more in frame 2
    Tick(3);  // the punch started in frame 2 is swinging
    EXPECT_GT(picture.localScale().x, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 2);  // the sequence and the newest punch
    Tick(20);
    EXPECT_EQ(arrivals, 8);
    EXPECT_EQ(picture.localScale(), Vec3(1.0f));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Reentrancy, ACallbackStartingATweenOnItsOwnTargetHandsOver) {
    // The settings bar toggle: kill what runs on the target, tween back from where it stands.
    Transform& bar = Make("bar");
    bar.SetLocalScale({1, 0, 1});
    tweens.ScaleY(bar, 1.0f, 0.25f).SetEase(Ease::Linear).OnUpdate([&] {
        if (Frame() != 2) return;
        tweens.KillTweensOf(bar);
        tweens.ScaleY(bar, 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Noter("closed"));
    });
    Tick(2);
    EXPECT_FLOAT_EQ(bar.localScale().y, 0.5f);
    Tick(1);  // the new tween starts from the half-open scale
    EXPECT_FLOAT_EQ(bar.localScale().y, 0.375f);
    Tick(5);
    EXPECT_EQ(j, (Journal{"closed@6"}));
    EXPECT_EQ(bar.localScale().y, 0.0f);
}

TEST_F(Reentrancy, ACallbackDestroyingTargetsStopsTheirTweensAtOnce) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    // c's tween is inside a sequence: the sequence plays on without it.
    Tween ofC = tweens.LocalMoveX(c, 1.0f, 0.5f);
    Task<void> waitsForC = AwaitTween(this, ofC, "c's waiter");
    j.clear();
    Sequence seq = tweens.CreateSequence()
                       .Append(ofC)
                       .AppendCallback(Noter("sequence end"))
                       .OnComplete(Noter("sequence complete"));
    tweens.LocalMoveX(a, 1.0f, 0.5f).OnUpdate([&] {
        if (Frame() != 2) return;
        engine.scene().DestroyImmediate(a.gameObject());
        engine.scene().DestroyImmediate(b.gameObject());
        engine.scene().DestroyImmediate(c.gameObject());
    }).OnKill(Noter("a killed"));
    tweens.LocalMoveY(b, 1.0f, 0.5f).OnKill(Noter("b killed"));
    Tick(2);
    EXPECT_FALSE(ofC.IsActive());
    Tick(10);  // every later write would touch freed objects
    EXPECT_EQ(j, (Journal{"a killed@2", "b killed@2", "c's waiter resumed@2", "sequence end@8", "sequence complete@8"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Reentrancy, AResumedRoutineMayKillBuildAndDestroyDuringThePass) {
    Transform& box = Make("box");
    Transform& victim = Make("victim");
    Sequence first = tweens.CreateSequence().AppendInterval(0.125f);
    Sequence other = tweens.CreateSequence()
                         .AppendInterval(0.125f)
                         .AppendCallback(Noter("other's callback"))
                         .OnKill(Noter("other killed"));
    Tween victimTween = tweens.ScaleY(victim, 2.0f, 1.0f).OnKill(Noter("victim's tween killed"));
    Task<void> routine = AwaitThenMeddle(this, first, other, &victim.gameObject(), &box);
    Tick(5);
    // `other` was due later in the same pass: it never reached its callback.
    EXPECT_EQ(j, (Journal{"other killed@2", "victim's tween killed@2", "meddled@2", "new tween starts@3"}));
    EXPECT_TRUE(routine.done());
    EXPECT_FALSE(victimTween.IsActive());
}

TEST_F(Reentrancy, AFailingCallbackIsReportedAndThePassGoesOn) {
    Transform& t = Make("box");
    tweens.LocalMoveX(t, 1.0f, 0.125f).OnStart([] { throw std::runtime_error("bad start"); });
    tweens.LocalMoveY(t, 1.0f, 0.125f).OnComplete(Noter("other completes"));
    Tick(3);
    EXPECT_TRUE(engine.log.Contains("bad start"));
    ExpectVec(t.localPosition(), {1, 1, 0});
    EXPECT_EQ(j, (Journal{"other completes@2"}));
}

TEST_F(Reentrancy, KillAllAlsoKillsWhatOnKillCallbacksBuild) {
    Transform& t = Make("box");
    tweens.LocalMoveX(t, 1.0f, 1.0f).OnKill([&] {
        tweens.Float(0, 1, 1, [](float) {}).OnKill(Noter("float killed"));
    });
    Tick(1);
    tweens.KillAll();
    EXPECT_EQ(j, (Journal{"float killed@1"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Reentrancy, NoTweenOfAnUnloadingSceneSurvivesIt) {
    Transform& t = Make("box");
    tweens.LocalMoveX(t, 1.0f, 1.0f).OnKill([&] {
        Tween late = tweens.Scale(t, 2.0f, 1.0f);  // its target is being destroyed: refused
        if (late.IsActive()) Note("made a tween of a destroyed object");
    });
    Tick(1);
    engine.scenes.LoadScene(0);
    Tick(1);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Tick(3);
}

TEST_F(Reentrancy, AwaitResumesInlineOnCompletionOrKill) {
    Transform& t = Make("box");
    Tween done = tweens.LocalMoveX(t, 1.0f, 0.125f).OnComplete(Noter("complete")).OnKill(Noter("kill"));
    Tween killed = tweens.ScaleY(t, 2.0f, 1.0f);
    Task<void> a = AwaitTween(this, done, "a");
    Task<void> b = AwaitTween(this, killed, "b");
    Task<void> c = AwaitTween(this, done, "c");
    Tick(3);
    Note("before kill");
    killed.Kill();
    Note("after kill");
    Task<void> d = AwaitTween(this, killed, "d");  // already dead: goes straight on
    EXPECT_EQ(j, (Journal{"a waits@0", "b waits@0", "c waits@0", "complete@2", "kill@2", "a resumed@2", "c resumed@2",
                          "before kill@3", "b resumed@3", "after kill@3", "d waits@3", "d resumed@3"}));
    EXPECT_TRUE(a.done() && b.done() && c.done() && d.done());
}

TEST_F(Reentrancy, AwaitingANestedTweenEndsWithItOrWithItsSequence) {
    Transform& t = Make("box");
    Tween inner = tweens.LocalMoveX(t, 1.0f, 0.125f);
    Tween never = tweens.LocalMoveY(t, 1.0f, 0.125f);
    Sequence seq = tweens.CreateSequence().Append(inner).AppendInterval(0.25f).Append(never);
    Task<void> a = AwaitTween(this, inner, "inner");
    Task<void> b = AwaitTween(this, never, "never reached");
    Tick(3);
    seq.Kill();
    EXPECT_EQ(j, (Journal{"inner waits@0", "never reached waits@0", "inner resumed@2", "never reached resumed@3"}));
}

TEST_F(Reentrancy, DestroyingAnAwaitingRoutinesOwnerUnlinksItsWait) {
    Transform& t = Make("box");
    auto& waiter = engine.scene().CreateObject("waiter").AddComponent<Waiter>();
    waiter.world = this;
    Tween tw = tweens.LocalMoveX(t, 1.0f, 0.25f).OnComplete(Noter("complete"));
    waiter.StartRoutine(waiter.Wait(tw));
    Tick(2);
    engine.scene().DestroyImmediate(waiter.gameObject());
    Tick(4);  // completing must not resume the destroyed routine
    EXPECT_EQ(j, (Journal{"complete@4"}));
}
