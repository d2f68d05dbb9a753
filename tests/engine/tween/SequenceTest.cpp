// SequenceTest.cpp -- sequence timelines: placement, eased clocks, callbacks, nested tweens'
// start values, restart loops, and killing or completing a sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TweenWorld.hpp"

using namespace tweentest;

namespace {

class Sequences : public ::testing::Test, protected TweenWorld {};

// First frame at which `seconds` of 1/16 s steps have passed.
int FrameAt(double seconds) { return static_cast<int>(std::ceil(seconds / kStep - 1e-9)); }

}  // namespace

// A stack of hats landing: each hat's move and rotation start at its own time, bottom hat
// first ((i + 1) d) or top hat first ((n - i) d), and the whole sequence may be eased.
TEST_F(Sequences, StackLandingStartsEachHatAtItsTime) {
    struct Case {
        int n;
        bool bottomFirst;
        Ease ease;
    };
    const Case cases[] = {
        {4, true, Ease::Linear}, {4, false, Ease::Linear}, {3, true, Ease::Linear},
        {4, true, Ease::InQuad}, {4, false, Ease::InQuad},
    };
    const float d = 0.125f, D = 0.25f;
    for (const Case& c : cases) {
        TweenWorld w;
        Transform& group = w.Make("group");
        Sequence seq = w.tweens.CreateSequence();
        std::vector<int> startFrame(c.n, -1);
        std::vector<Transform*> hats;
        for (int i = 0; i < c.n; ++i) {
            Transform& hat = w.Make("hat" + std::to_string(i), {5.0f, 5.0f + i, 0.0f});
            hat.SetParent(&group, false);
            hat.SetLocalEulerAngles({0, 0, 40});
            hats.push_back(&hat);
            const float at = (c.bottomFirst ? i + 1 : c.n - i) * d;
            seq.Insert(at, w.tweens.LocalMove(hat, {0, 0.35f * i, 0}, D).OnStart([&, i] { startFrame[i] = w.Frame(); }));
            seq.Insert(at, w.tweens.LocalRotate(hat, {0, 0, 0}, D));
        }
        seq.SetEase(c.ease).OnComplete(w.Noter("landed"));
        const float total = c.n * d + D;
        EXPECT_FLOAT_EQ(seq.Duration(), total);
        w.Tick(FrameAt(total) + 2);
        for (int i = 0; i < c.n; ++i) {
            const double at = (c.bottomFirst ? i + 1 : c.n - i) * d;
            // Eased clock: playhead = total * ease(time / total); InQuad reaches `at` at sqrt(at * total).
            const double reached = c.ease == Ease::Linear ? at : std::sqrt(at * total);
            EXPECT_EQ(startFrame[i], FrameAt(reached)) << "hat " << i << " of " << c.n << " " << EaseName(c.ease);
            ExpectVec(hats[i]->localPosition(), {0, 0.35f * i, 0});
            EXPECT_NEAR(std::abs(glm::dot(hats[i]->localRotation(), kIdentityQuat)), 1.0f, 1e-6f);
        }
        EXPECT_EQ(w.j, (Journal{"landed@" + std::to_string(FrameAt(total))}));
    }
}

TEST_F(Sequences, EaseRemapsTheClockAndInnerEasesApplyOnTop) {
    struct Case {
        Ease sequence, inner;
        float at4, at8, at12;  // the inner tween's value after 4, 8 and 12 of 16 steps
    };
    const Case cases[] = {
        {Ease::Linear, Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, Ease::Linear, 0.0625f, 0.25f, 0.5625f},
        {Ease::InQuad, Ease::OutQuad, 0.12109375f, 0.4375f, 0.80859375f},
        {Ease::OutCubic, Ease::Linear, 0.578125f, 0.875f, 0.984375f},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        Transform& t = w.Make("box");
        w.tweens.CreateSequence().Append(w.tweens.LocalMoveX(t, 1.0f, 1.0f).SetEase(c.inner)).SetEase(c.sequence);
        w.Tick(4);
        EXPECT_NEAR(t.localPosition().x, c.at4, 1e-6f) << EaseName(c.sequence) << "/" << EaseName(c.inner);
        w.Tick(4);
        EXPECT_NEAR(t.localPosition().x, c.at8, 1e-6f);
        w.Tick(4);
        EXPECT_NEAR(t.localPosition().x, c.at12, 1e-6f);
        w.Tick(4);
        EXPECT_EQ(t.localPosition().x, 1.0f);
    }
}

TEST_F(Sequences, AnEasedClockDelaysTheLaterTweensStart) {
    Transform& t = Make("box");
    Sequence seq = tweens.CreateSequence()
                       .Append(tweens.LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                       .Append(tweens.LocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(Noter("second")))
                       .SetEase(Ease::InQuad);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Tick(8);  // playhead 0.25: the first tween halfway
    ExpectVec(t.localPosition(), {0.5f, 0, 0});
    Tick(4);  // playhead 0.5625: the second has started (at sqrt(0.5) s, in frame 12)
    ExpectVec(t.localPosition(), {1.0f, 0.125f, 0});
    EXPECT_EQ(j, (Journal{"second@12"}));
}

TEST_F(Sequences, PlacementOfJoinAppendInsertAndPrepend) {
    using Build = std::function<void(TweenManager&, Sequence&, Tween)>;  // places the probe tween
    struct Case {
        const char* what;
        Build build;
        int probeStart;  // frame
        float duration;
    };
    const Case cases[] = {
        {"join with the last tween", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(tm.Float(0, 1, 0.25f, [](float) {})).Join(p);
         }, 1, 0.25f},
        {"join after an interval", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(tm.Float(0, 1, 0.25f, [](float) {})).AppendInterval(0.25f).Join(p);
         }, 4, 0.5f},
        {"a callback does not move the join", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(tm.Float(0, 1, 0.25f, [](float) {})).AppendCallback([] {}).Join(p);
         }, 1, 0.25f},
        {"append after a shorter join", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(tm.Float(0, 1, 0.5f, [](float) {})).Join(tm.Float(0, 1, 0.25f, [](float) {})).Append(p);
         }, 8, 0.625f},
        {"insert leaves a gap", [](TweenManager&, Sequence& s, Tween p) { s.Insert(0.75f, p); }, 12, 0.875f},
        {"prepend shifts what is there", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(p).Prepend(tm.Float(0, 1, 0.25f, [](float) {}));
         }, 4, 0.375f},
        {"prepended interval shifts a join", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(tm.Float(0, 1, 0.25f, [](float) {})).PrependInterval(0.25f).Join(p);
         }, 4, 0.5f},
        {"the probe's own delay counts in its place", [](TweenManager& tm, Sequence& s, Tween p) {
             s.Append(tm.Float(0, 1, 0.25f, [](float) {})).Append(p.SetDelay(0.25f));
         }, 8, 0.625f},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        Sequence seq = w.tweens.CreateSequence();
        Tween probe = w.tweens.Float(0, 1, 0.125f, [](float) {}).OnStart(w.Noter("probe"));
        c.build(w.tweens, seq, probe);
        EXPECT_FLOAT_EQ(seq.Duration(), c.duration) << c.what;
        w.Tick(20);
        EXPECT_EQ(w.j, (Journal{"probe@" + std::to_string(c.probeStart)})) << c.what;
    }
}

TEST_F(Sequences, PrependIntervalAndDelayShiftCallbacks) {
    for (bool viaDelay : {false, true}) {
        TweenWorld w;
        Transform& t = w.Make("box");
        Sequence seq = w.tweens.CreateSequence()
                           .Append(w.tweens.LocalMoveX(t, 1.0f, 0.25f).OnStart(w.Noter("tween")))
                           .AppendCallback(w.Noter("end"))
                           .InsertCallback(0.125f, w.Noter("mid"));
        if (viaDelay) {
            seq.SetDelay(0.25f);
        } else {
            seq.PrependInterval(0.25f);
        }
        seq.PrependCallback(w.Noter("first")).OnComplete(w.Noter("complete"));
        EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
        w.Tick(10);
        EXPECT_EQ(w.j, (Journal{"first@1", "tween@4", "mid@6", "end@8", "complete@8"})) << viaDelay;
    }
}

TEST_F(Sequences, ANestedTweenReadsItsStartWhenThePlayheadReachesIt) {
    Transform& t = Make("box");
    tweens.CreateSequence()
        .Append(tweens.LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.125f)
        .Append(tweens.LocalMoveX(t, 3.0f, 0.25f).SetEase(Ease::Linear));
    Tick(5);
    t.SetLocalPosition({2, 0, 0});  // before the second tween is reached
    Tick(3);                         // reached in frame 6; now halfway from 2 to 3
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.5f);
}

TEST_F(Sequences, OneLongAdvancePlaysEverythingInTimeOrderWhateverTheBuildOrder) {
    // Items play in the order of their start times, also when the timeline was built back to
    // front (as staggered landings are): the second tween reads the first one's end.
    for (bool backToFront : {false, true}) {
        TweenWorld w;
        Transform& t = w.Make("box");
        std::vector<std::string> order;
        Tween a = w.tweens.LocalMoveX(t, 1.0f, 0.25f).OnComplete([&] { order.push_back("a ends"); });
        Tween b = w.tweens.LocalMoveX(t, 3.0f, 0.25f).OnStart([&] {
            order.push_back("b reads " + std::to_string(t.localPosition().x));
        });
        auto early = [&] { order.push_back("early"); };
        auto late = [&] { order.push_back("late"); };
        Sequence seq = w.tweens.CreateSequence();
        if (backToFront) {
            seq.InsertCallback(0.5f, late).Insert(0.25f, b).Insert(0.0f, a).InsertCallback(0.125f, early);
        } else {
            seq.Insert(0.0f, a).InsertCallback(0.125f, early).Insert(0.25f, b).InsertCallback(0.5f, late);
        }
        seq.OnComplete([&] { order.push_back("done"); });
        w.Tick(1, 2.0f);
        EXPECT_EQ(order, (std::vector<std::string>{"a ends", "early", "b reads 1.000000", "late", "done"})) << backToFront;
        EXPECT_EQ(t.localPosition().x, 3.0f);
    }
}

TEST_F(Sequences, ARestartLoopRewindsToTheRecordedStartsAndNeverCompletes) {
    Transform& t = Make("box");
    int laps = 0;
    Sequence seq = tweens.CreateSequence()
                       .Append(tweens.LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).OnStart(Noter("a starts")))
                       .Append(tweens.LocalMoveX(t, 3.0f, 0.25f).SetEase(Ease::Linear))
                       .AppendCallback([&] { ++laps; })
                       .AppendInterval(0.25f)
                       .SetLoops(-1, LoopType::Restart)
                       .OnComplete(Noter("complete"));
    Tick(10);
    t.SetLocalPosition({9, 0, 0});  // during the interval: must not become a start value
    Tick(2);                         // frame 12: the wrap, back to the first tween's start
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_EQ(laps, 1);
    Tick(2);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
    Tick(4);  // the second tween again from its recorded start, 1
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    Tick(120);
    EXPECT_EQ(laps, 11);
    EXPECT_EQ(j, (Journal{"a starts@1"}));
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(Sequences, ALoopWithAPrependedIntervalRestsAtTheStartEachLap) {
    // The tutorial hand: press and drag, then back, one lap of 0.125 + 0.5 + 0.25 s.
    Transform& hand = Make("hand", {0, 0, 0});
    Sequence seq = tweens.CreateSequence();
    seq.Insert(0, tweens.Scale(hand, 0.8f, 0.125f).SetEase(Ease::Linear))
        .Insert(0, tweens.Move(hand, {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.Scale(hand, 1.0f, 0.125f).SetEase(Ease::Linear))
        .Join(tweens.Move(hand, {0, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .SetLoops(-1)
        .PrependInterval(0.125f);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.875f);
    for (int lap = 0; lap < 3; ++lap) {
        Tick(2);  // resting through the interval
        ExpectVec(hand.position(), {0, 0, 0});
        ExpectVec(hand.localScale(), Vec3(1.0f));
        Tick(8);  // end of the drag
        ExpectVec(hand.position(), {4, 0, 0});
        ExpectVec(hand.localScale(), Vec3(0.8f));
        Tick(4);  // back
        ExpectVec(hand.position(), {0, 0, 0});
    }
}

TEST_F(Sequences, KillAndCompleteFireOnlyTheSequencesOwnCallbacks) {
    for (bool complete : {false, true}) {
        TweenWorld w;
        Transform& t = w.Make("box");
        Transform& u = w.Make("other", {0, 5, 0});
        Sequence seq = w.tweens.CreateSequence()
                           .Append(w.tweens.LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(w.Noter("inner complete")))
                           .AppendCallback(w.Noter("callback"))
                           .Append(w.tweens.LocalMoveY(u, 2.0f, 0.25f).OnStart(w.Noter("inner start")))
                           .OnComplete(w.Noter("complete"))
                           .OnKill(w.Noter("kill"));
        w.Tick(2);
        seq.Kill(complete);
        if (complete) {
            // Every tween at its end, the one not yet reached included.
            ExpectVec(t.localPosition(), {1, 0, 0});
            ExpectVec(u.localPosition(), {0, 2, 0});
            EXPECT_EQ(w.j, (Journal{"complete@2", "kill@2"}));
        } else {
            ExpectVec(t.localPosition(), {0.5f, 0, 0});
            ExpectVec(u.localPosition(), {0, 5, 0});
            EXPECT_EQ(w.j, (Journal{"kill@2"}));
        }
        const std::size_t calls = w.j.size();
        w.Tick(10);
        EXPECT_EQ(w.j.size(), calls);  // nothing fires later
        EXPECT_EQ(w.tweens.ActiveCount(), 0);
    }
}

TEST_F(Sequences, KillTweensOfLeavesTweensInsideASequenceToIt) {
    Transform& t = Make("hat");
    Sequence seq = tweens.CreateSequence().Append(tweens.LocalMoveX(t, 1.0f, 0.25f));
    Tick(1);
    EXPECT_EQ(tweens.KillTweensOf(t), 0);
    Tick(3);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, ANestedSequenceIsEasedAsAWholeAndCallsBack) {
    // One hat's flight: a jump joined by a spin, eased together, inside a transfer sequence.
    Transform& hat = Make("hat", {0, 0, 0});
    Sequence flight = tweens.CreateSequence()
                          .Append(tweens.LocalJump(hat, {2, 1, 0}, 1.0f, 0.5f).SetEase(Ease::Linear))
                          .Join(tweens.LocalRotate(hat, {0, 0, 360}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear))
                          .SetEase(Ease::InQuad)
                          .OnStart(Noter("flight starts"))
                          .OnComplete(Noter("flight lands"));
    Sequence transfer = tweens.CreateSequence().Insert(0.25f, flight).OnComplete(Noter("transfer done"));
    EXPECT_FLOAT_EQ(transfer.Duration(), 0.75f);
    Tick(8);  // 0.25 s into the flight: its playhead is at 0.125 (InQuad)
    EXPECT_NEAR(hat.localPosition().x, 0.5f, 1e-6f);
    EXPECT_NEAR(hat.localPosition().y, 0.25f + 0.75f, 1e-6f);
    ExpectVec(hat.localRotation() * Vec3(1, 0, 0), {0, 1, 0}, 1e-5f);  // a quarter turn
    Tick(4);
    EXPECT_EQ(hat.localPosition(), Vec3(2, 1, 0));
    EXPECT_NEAR(std::abs(hat.localRotation().w), 1.0f, 1e-6f);
    EXPECT_EQ(j, (Journal{"flight starts@4", "flight lands@12", "transfer done@12"}));
    EXPECT_FALSE(flight.IsActive());
}

TEST_F(Sequences, AnEmptySequenceEndsOnItsFirstAdvance) {
    Sequence seq = tweens.CreateSequence().OnComplete(Noter("complete"));
    EXPECT_EQ(seq.Duration(), 0.0f);
    Tick(2);
    EXPECT_EQ(j, (Journal{"complete@1"}));
}

TEST_F(Sequences, ZeroDurationTweensFireAtTheirTime) {
    // A merge: every hat but the last vanishes at once at its time; the last shrinks.
    std::vector<Transform*> hats;
    Sequence seq = tweens.CreateSequence();
    for (int i = 0; i < 3; ++i) {
        hats.push_back(&Make("hat" + std::to_string(i)));
        const float d = i < 2 ? 0.0f : 0.25f;
        seq.Insert((i + 1) * 0.125f, tweens.Scale(*hats[i], 0.0f, d).SetEase(Ease::Linear).OnStart(Noter("pop" + std::to_string(i))));
    }
    seq.AppendCallback(Noter("return hats"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.625f);
    Tick(2);
    EXPECT_EQ(hats[0]->localScale(), Vec3(0.0f));
    EXPECT_EQ(hats[1]->localScale(), Vec3(1.0f));
    Tick(8);
    EXPECT_EQ(j, (Journal{"pop0@2", "pop1@4", "pop2@6", "return hats@10"}));
    EXPECT_EQ(hats[2]->localScale(), Vec3(0.0f));
}

TEST_F(Sequences, ASequenceKilledBeforeItPlayedFreesItsTweensOnce) {
    Transform& t = Make("box");
    Sequence seq = tweens.CreateSequence();  // made before the tweens it holds, as usual
    seq.Append(tweens.LocalMoveX(t, 1.0f, 0.25f)).Append(tweens.LocalMoveY(t, 1.0f, 0.25f));
    seq.Kill();
    Tick(1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // The freed slots are handed out again, one tween each.
    std::vector<Transform*> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(&Make("box" + std::to_string(i)));
        tweens.LocalMoveX(*boxes.back(), 1.0f + i, 0.25f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 6);
    Tick(5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(boxes[i]->localPosition().x, 1.0f + i) << i;
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Sequences, BuildingMistakesAreRefusedAndLogged) {
    Transform& t = Make("box");
    Sequence seq = tweens.CreateSequence();
    Tween a = tweens.LocalMoveX(t, 1.0f, 0.25f);
    seq.Append(a).Append(a);  // twice
    Sequence other = tweens.CreateSequence();
    other.Append(a);          // already in seq
    seq.Append(seq);          // itself
    EXPECT_FLOAT_EQ(seq.Duration(), 0.25f);
    EXPECT_EQ(other.Duration(), 0.0f);
    Tween playing = tweens.ScaleY(t, 2.0f, 1.0f);
    Tick(1);
    seq.Append(playing);                   // seq has started
    other.Append(tweens.ScaleX(t, 2, 1));  // other ended on its first advance: it was empty
    EXPECT_FLOAT_EQ(seq.Duration(), 0.25f);
    a.Kill();  // a is controlled by its sequence
    EXPECT_TRUE(a.IsActive());
    int errors = 0;
    for (const LogEntry& e : engine.log.Entries()) errors += e.level == LogLevel::Error;
    EXPECT_EQ(errors, 5);  // all but the append to the finished sequence, which is quietly dead
    Tick(3);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FALSE(a.IsActive());
}

// Timelines of every length play in order, those that fit the room each slot keeps and those
// that outgrow it, two at once in neighbouring slots; sequences made again in the same slots
// play as well.
TEST_F(Sequences, LongTimelinesPlayInOrderAndTheirSlotsServeAgain) {
    for (const int length : {1, 23, 24, 25, 60}) {
        SCOPED_TRACE(length);
        TweenWorld w;
        for (int round = 0; round < 2; ++round) {
            w.j.clear();
            const int from = w.Frame();
            for (const char* name : {"a", "b"}) {
                Sequence seq = w.tweens.CreateSequence();
                // Placed back to front, so each goes in ahead of those before it.
                for (int i = length; i-- > 0;) seq.InsertCallback(static_cast<float>(i) * kStep, w.Noter(name + std::to_string(i)));
            }
            w.Tick(length + 2);
            // Frame by frame, each sequence in the order made. The first advance takes the
            // playhead to one step: the callbacks at 0 and at one step.
            Journal expected;
            for (int frame = 1; frame < length || frame == 1; ++frame)
                for (const char* name : {"a", "b"})
                    for (int i = 0; i < length; ++i)
                        if (std::max(1, i) == frame) expected.push_back(name + std::to_string(i) + "@" + std::to_string(from + frame));
            EXPECT_EQ(w.j, expected) << "round " << round;
            EXPECT_EQ(w.tweens.ActiveCount(), 0);
        }
    }
}
