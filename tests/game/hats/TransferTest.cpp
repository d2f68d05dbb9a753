// TransferTest.cpp -- the pair rule between two stacks seen from both sides, and the flight of
// a top run: where the hats land, when each leaves, the spin's direction, the jump, the bounce
// on landing, the locks, and a giver that empties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "tests/game/hats/StacksOnBoard.hpp"

namespace game {
namespace {

using R = HatGroupTransferResult;
using testing::Levels;
using testing::StacksOnBoard;

const char* Name(R r) {
    switch (r) {
        case R::Negative: return "Negative";
        case R::Take: return "Take";
        case R::GiveForCount: return "GiveForCount";
        case R::GiveForPurity: return "GiveForPurity";
    }
    return "?";
}

struct PairCase {
    const char* name;
    std::vector<int> a, b;  // bottom to top
    bool aLocked, bLocked;
    R aTowardsB, bTowardsA;
};

const PairCase kPairs[] = {
    {"pure taller gives to pure shorter", {2, 2, 2}, {2, 2}, false, false, R::GiveForCount, R::Take},
    {"pure stacks of one height both take", {2, 2}, {2, 2}, false, false, R::Take, R::Take},
    {"a single hat is pure", {1}, {1, 1}, false, false, R::Take, R::GiveForCount},
    {"pure takes from mixed, whatever the counts", {3}, {1, 3, 3, 3}, false, false, R::Take, R::GiveForPurity},
    {"mixed with fewer of the level gives to mixed", {1, 2}, {2, 2, 1, 2}, false, false, R::GiveForCount, R::Take},
    {"mixed with more of the level takes from mixed", {1, 2, 2, 2}, {3, 2}, false, false, R::Take, R::GiveForCount},
    // Counts take every hat of the level, not only the top run: two 2s against two 2s.
    {"mixed counts include hats under other levels", {2, 1, 2}, {1, 2, 2}, false, false, R::Take, R::Take},
    {"mixed [2,1,2] holds two of 2 against three", {2, 1, 2}, {1, 1, 2, 2, 2}, false, false, R::GiveForCount, R::Take},
    {"different top levels", {2, 2, 2}, {2, 3}, false, false, R::Negative, R::Negative},
    {"different top levels, same bottoms", {2, 3}, {2}, false, false, R::Negative, R::Negative},
    // Only the partner's lock counts: the locked side still answers about the unlocked one.
    {"locked partner", {2, 2, 2}, {2, 2}, false, true, R::Negative, R::Take},
    {"both locked", {2, 2, 2}, {2, 2}, true, true, R::Negative, R::Negative},
    {"empty partner", {2}, {}, false, false, R::Negative, R::Negative},
};

TEST(Transfer, PairRuleFromBothSides) {
    StacksOnBoard f;
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        HatGroup& a = f.Loose(c.a);
        HatGroup& b = f.Loose(c.b);
        a.SetLockStatus(c.aLocked);
        b.SetLockStatus(c.bLocked);
        EXPECT_STREQ(Name(a.CheckForTransfer(&b)), Name(c.aTowardsB)) << "A towards B";
        EXPECT_STREQ(Name(b.CheckForTransfer(&a)), Name(c.bTowardsA)) << "B towards A";
    }
}

struct MeasureCase {
    std::vector<int> levels;
    bool mixed;
    int level, count;
    int top;
};

const MeasureCase kMeasures[] = {
    {{1}, false, 1, 1, 1},
    {{1, 2}, true, 2, 1, 2},
    {{2, 1, 2}, true, 2, 2, 2},
    {{2, 2, 2}, false, 2, 3, 2},
    {{1, 1, 2, 2, 2}, true, 1, 2, 2},
    {{3, 3, 1}, true, 5, 0, 1},
};

TEST(Transfer, PurityCountAndTopOfAStack) {
    StacksOnBoard f;
    for (const MeasureCase& c : kMeasures) {
        SCOPED_TRACE(::testing::PrintToString(c.levels));
        HatGroup& g = f.Loose(c.levels);
        EXPECT_EQ(g.IsIncludeDifferentHat(), c.mixed);
        EXPECT_EQ(g.GetHatCount(c.level), c.count);
        EXPECT_EQ(g.TopLevel(), c.top);
    }
}

TEST(Transfer, SpinIsPositiveUpToADrawOfFive) {
    const std::pair<float, float> cases[] = {{0.0f, 360.0f}, {4.99f, 360.0f}, {5.0f, 360.0f}, {5.001f, -360.0f}, {10.0f, -360.0f}};
    for (auto [draw, spin] : cases) EXPECT_EQ(HatGroup::SpinForDraw(draw), spin) << "draw " << draw;
}

// Per taken hat: the first time it has moved from where it stood when the transfer began.
struct FlightWatch {
    std::vector<SingleHat*> hats;
    std::vector<engine::Vec3> start;
    std::vector<double> moved;

    explicit FlightWatch(std::vector<SingleHat*> taken) : hats(std::move(taken)), moved(hats.size(), -1.0) {}
    void Begin() {
        for (SingleHat* h : hats) start.push_back(h->transform().localPosition());
    }
    void Sample(double now) {
        for (std::size_t j = 0; j < hats.size(); ++j)
            if (moved[j] < 0 && glm::length(hats[j]->transform().localPosition() - start[j]) > 1e-4f) moved[j] = now;
    }
};

TEST(Transfer, ThreeHatsOntoTwoLandInOrderOneAfterAnother) {
    StacksOnBoard f;
    HatGroup& giver = f.Put(1, {4, 2, 2, 2});
    HatGroup& receiver = f.Put(0, {1, 2});
    SingleHat* lower = receiver.HatList()[0];
    SingleHat* upper = receiver.HatList()[1];
    // Top first, as the giver hands them over.
    FlightWatch watch({giver.HatList()[3], giver.HatList()[2], giver.HatList()[1]});
    const double d = 0.1, T = 0.5;
    f.ClearRecordings();

    const double begin = f.Now();
    engine::Task<void> transfer = giver.TransferHatToOtherHatGroupAsync(&receiver);
    // The receiver's list is complete before any hat moves, the run reversed on top.
    ASSERT_EQ(receiver.HatList().size(), 5u);
    EXPECT_EQ(receiver.HatList()[2], watch.hats[0]);
    EXPECT_EQ(receiver.HatList()[3], watch.hats[1]);
    EXPECT_EQ(receiver.HatList()[4], watch.hats[2]);
    EXPECT_EQ(Levels(giver), (std::vector<int>{4}));
    watch.Begin();

    double done = -1.0;
    while (done < 0 && f.Now() - begin < 3.0) {
        EXPECT_TRUE(giver.IsLocked() && receiver.IsLocked()) << "both stay locked during the flight";
        f.game.Tick();
        watch.Sample(f.Now());
        if (transfer.done()) done = f.Now();
    }
    ASSERT_GE(done, 0.0) << "the transfer never ended";
    EXPECT_FALSE(transfer.failed());

    // Hat j leaves at (j + 1) d; the last one lands at 3 d + T.
    const std::vector<double> pops = f.PopTimes();
    ASSERT_EQ(pops.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE("hat " + std::to_string(j));
        const double start = static_cast<double>(j + 1) * d;
        EXPECT_NEAR(pops[j] - begin, start + 0.5 * StacksOnBoard::kFrame, 0.5 * StacksOnBoard::kFrame + 1e-4);
        EXPECT_GE(watch.moved[j] - begin, start - 1e-4) << "moved before its start";
        EXPECT_LE(watch.moved[j] - begin, start + 2 * StacksOnBoard::kFrame + 1e-4);
    }
    EXPECT_NEAR(done - begin, 3 * d + T + 0.5 * StacksOnBoard::kFrame, 0.5 * StacksOnBoard::kFrame + 1e-4);
    EXPECT_EQ(f.HapticCount(engine::HapticPreset::SoftImpact), 3);

    // Every hat on its place of the receiver, with depth offset, the old ones untouched.
    const std::vector<SingleHat*> expected = {lower, upper, watch.hats[0], watch.hats[1], watch.hats[2]};
    EXPECT_EQ(receiver.HatList(), expected);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        const engine::Transform& t = receiver.HatList()[static_cast<std::size_t>(i)]->transform();
        EXPECT_EQ(t.parent(), &receiver.transform());
        const engine::Vec3 want = receiver.GetPositionAtIndex(i, true);
        EXPECT_NEAR(glm::length(t.localPosition() - want), 0.0f, 1e-4f);
    }
    EXPECT_FALSE(giver.IsLocked());
    EXPECT_FALSE(receiver.IsLocked());
    EXPECT_EQ(f.Cell(1).PlacedHatGroup(), &giver) << "a giver with hats left stays on its cell";
}

TEST(Transfer, AFlightJumpsSpinsAFullTurnAndBouncesAfterLanding) {
    StacksOnBoard f;
    HatGroup& giver = f.Put(1, {2});
    HatGroup& receiver = f.Put(0, {2});
    SingleHat* hat = giver.HatList()[0];
    const engine::Random before = f.engine().random;

    engine::Task<void> transfer = giver.TransferHatToOtherHatGroupAsync(&receiver);
    engine::Random probe = before;
    const float spin = HatGroup::SpinForDraw(probe.Range(0.0f, 10.0f));

    engine::Transform& t = hat->transform();
    const engine::Vec3 from = t.localPosition();
    const engine::Vec3 to = receiver.GetPositionAtIndex(1, true);
    const engine::Quat rest = t.localRotation();
    // Progress along the straight line, read from the axis the hat travels furthest on.
    const int axis = std::abs(to.x - from.x) > std::abs(to.z - from.z) ? 0 : 2;
    ASSERT_GT(std::abs(to[axis] - from[axis]), 0.2f);

    const double d = 0.1, T = 0.5;
    const double begin = f.Now();
    bool sawTurn = false;
    while (!transfer.done() && f.Now() - begin < 3.0) {
        f.game.Tick();
        const double flight = f.Now() - begin - d;  // the flight's own clock
        if (flight <= 0.0 || flight >= T) continue;
        const float u = (t.localPosition()[axis] - from[axis]) / (to[axis] - from[axis]);
        // The flight as a whole runs along OutQuad.
        EXPECT_NEAR(u, engine::EaseValue(engine::Ease::OutQuad, static_cast<float>(flight / T)), 0.04f) << "at " << flight;
        // Above the straight line by the jump's parabola of height 1.
        const float line = from.y + (to.y - from.y) * u;
        EXPECT_NEAR(t.localPosition().y - line, 4.0f * 1.0f * u * (1.0f - u), 1e-3f);
        // The turn about the hat's own z axis, by the drawn direction.
        const float turned = engine::QuatToEuler(glm::inverse(rest) * t.localRotation()).z;
        const float expected = engine::Repeat360(spin * u);
        const float off = std::abs(engine::DeltaAngle(turned, expected));
        EXPECT_LT(off, 0.5f) << "turned " << turned << ", expected " << expected;
        sawTurn = sawTurn || (u > 0.1f && u < 0.4f);
    }
    ASSERT_TRUE(transfer.done());
    EXPECT_TRUE(sawTurn);
    // A full turn ends where it began.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), rest)), 1.0f, 1e-4f);

    // The bounce is not awaited: the transfer is over while the hat still swings.
    float largest = 1.0f;
    for (int i = 0; i < 12; ++i) {
        f.game.Tick();
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "no bounce after landing";
    EXPECT_LE(largest, 1.15f + 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-5f) << "the bounce settles back at scale 1";
}

TEST(Transfer, TheDrawDecidesTheSpinOfEveryHat) {
    // One seed whose first draw is at most 5, and one above; the engine's generator decides.
    for (bool wantPositive : {true, false}) {
        SCOPED_TRACE(wantPositive ? "positive" : "negative");
        StacksOnBoard f;
        std::uint64_t seed = 1;
        for (;; ++seed) {
            engine::Random probe(seed);
            if ((probe.Range(0.0f, 10.0f) <= 5.0f) == wantPositive) break;
        }
        HatGroup& giver = f.Put(1, {2, 2});
        HatGroup& receiver = f.Put(0, {2});
        std::vector<SingleHat*> hats = {giver.HatList()[1], giver.HatList()[0]};
        f.engine().random.Seed(seed);
        engine::Task<void> transfer = giver.TransferHatToOtherHatGroupAsync(&receiver);
        std::vector<engine::Quat> rest;  // as the hats stand under the receiver
        for (SingleHat* h : hats) rest.push_back(h->transform().localRotation());

        // Sample each hat a few frames into its flight: a small turn one way or the other.
        std::vector<float> firstTurn(hats.size(), 0.0f);
        while (!transfer.done()) {
            f.game.Tick();
            for (std::size_t j = 0; j < hats.size(); ++j) {
                const float z = engine::QuatToEuler(glm::inverse(rest[j]) * hats[j]->transform().localRotation()).z;
                if (firstTurn[j] == 0.0f && z > 1.0f && z < 359.0f) firstTurn[j] = engine::DeltaAngle(0.0f, z);
            }
        }
        for (std::size_t j = 0; j < hats.size(); ++j) {
            EXPECT_NE(firstTurn[j], 0.0f) << "hat " << j << " never turned";
            EXPECT_EQ(firstTurn[j] > 0.0f, wantPositive) << "hat " << j << " turned " << firstTurn[j];
        }
    }
}

TEST(Transfer, AnEmptiedGiverLeavesItsCellAndGoesBackToThePool) {
    StacksOnBoard f;
    HatGroup& giver = f.Put(1, {2, 2});
    HatGroup& receiver = f.Put(0, {2});
    // The cell is locked while it takes part, as the board's check does.
    f.Cell(1).SetGridLock(true, false);
    engine::Task<void> transfer = giver.TransferHatToOtherHatGroupAsync(&receiver);
    EXPECT_TRUE(giver.HatList().empty());
    EXPECT_FALSE(f.InGroupPool(&giver)) << "pooled only once the hats have landed";
    ASSERT_TRUE(f.Finish(transfer));

    EXPECT_TRUE(f.Cell(1).IsEmpty());
    EXPECT_FALSE(f.Cell(1).IsLocked());
    EXPECT_TRUE(f.InGroupPool(&giver));
    EXPECT_FALSE(giver.gameObject().activeSelf());
    EXPECT_FALSE(giver.IsLocked());
    EXPECT_EQ(giver.CurrentGrid(), nullptr);
    EXPECT_EQ(Levels(receiver), (std::vector<int>{2, 2, 2}));
    EXPECT_FALSE(receiver.IsLocked());
}

}  // namespace
}  // namespace game
