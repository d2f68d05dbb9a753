// MergeTest.cpp -- which stacks merge and what stays, the vanishing run under the smoke, the
// merge into a goal, and a failure passing through a merge routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "tests/game/hats/StacksOnBoard.hpp"

namespace game {
namespace {

using testing::EventTimes;
using testing::Levels;
using testing::StacksOnBoard;

// The remaining levels must be the bottom part of the stack, since hats leave from the top only;
// the pool check in the test relies on this to tell which hats went.
struct MergeCase {
    const char* name;
    std::vector<int> stack;  // bottom to top; the threshold is the default 5
    bool merges;
    std::vector<int> remaining;
};

// Two measures decide a case: the number of hats of the top level anywhere in the stack must reach
// 5, yet only the unbroken run at the top leaves. In {3, 1, 3, 3, 3, 3} there are five 3s, so it
// merges, but the run is four long and {3, 1} stays. In {3, 3, 3, 3, 3, 1} the top level is 1 with
// a count of one, so the five 3s below don't matter.
const MergeCase kMerges[] = {
    {"five of the top level over another", {1, 3, 3, 3, 3, 3}, true, {1}},
    {"five of one level leave nothing", {3, 3, 3, 3, 3}, true, {}},
    {"the whole top run goes, seven of it", {1, 3, 3, 3, 3, 3, 3, 3}, true, {1}},
    {"the count includes hats under other levels; only the run goes", {3, 1, 3, 3, 3, 3}, true, {3, 1}},
    {"a run of one hat, counted with four below", {3, 3, 3, 3, 1, 3}, true, {3, 3, 3, 3, 1}},
    {"four are too few", {3, 3, 3, 3}, false, {3, 3, 3, 3}},
    {"five in all, but the top level has one", {3, 3, 3, 3, 3, 1}, false, {3, 3, 3, 3, 3, 1}},
};

TEST(Merge, WhichStacksMergeAndWhatStays) {
    for (const MergeCase& c : kMerges) {
        SCOPED_TRACE(c.name);
        StacksOnBoard f;
        HatGroup& group = f.Put(0, c.stack);
        SingleGrid& cell = f.Cell(0);
        // Copied before the merge, because the group's own list shrinks while the test still has
        // to ask after the hats that left.
        std::vector<SingleHat*> before = group.HatList();
        EventTimes<SingleGrid*> merged(f.engine(), f.game.content().hatEventSo.OnHatGroupMerged);
        std::vector<SingleGrid*> mergedCells;
        merged.onRaise = [&](SingleGrid* g) { mergedCells.push_back(g); };

        // The call runs up to its first wait before returning, so the locks can be checked without
        // a tick.
        engine::Task<bool> merge = group.CheckForMerge();
        if (c.merges) {
            EXPECT_TRUE(group.IsLocked() && cell.IsLocked()) << "locked while it merges";
        }
        ASSERT_TRUE(f.Finish(merge));
        EXPECT_EQ(merge.Result(), c.merges);

        const bool emptied = c.remaining.empty();
        EXPECT_FALSE(cell.IsLocked());
        EXPECT_FALSE(group.IsLocked());
        EXPECT_EQ(cell.IsEmpty(), emptied);
        EXPECT_EQ(f.InGroupPool(&group), emptied);
        if (!emptied) {
            EXPECT_EQ(Levels(group), c.remaining);
        }
        // The cell is announced for another check only when the group still holds hats.
        const std::vector<SingleGrid*> expectCells = c.merges && !emptied ? std::vector<SingleGrid*>{&cell} : std::vector<SingleGrid*>{};
        // Comparing whole lists checks the number of raises as well as the cell: a second raise
        // for the same cell would fail here.
        EXPECT_EQ(mergedCells, expectCells);
        // The hats that left are back in the pool, the others still in play.
        for (std::size_t i = 0; i < before.size(); ++i) {
            // With {1, 3, 3, 3, 3, 3} and {1} remaining, hat 0 must still be in play and hats 1 to
            // 5 must be in the pool.
            const bool left = i >= c.remaining.size();
            EXPECT_EQ(f.InHatPool(before[i]), left) << "hat " << i;
        }
    }
}

TEST(Merge, TheRunVanishesFromTheTopDownAndTheLastShrinksUnderTheSmoke) {
    StacksOnBoard f;
    HatGroup& group = f.Put(0, {1, 3, 3, 3, 3, 3});
    std::vector<SingleHat*> run;  // top first
    // Stops at index 1, so the level 1 hat at the bottom is left out and the unsigned index never
    // passes below zero.
    for (std::size_t i = 5; i >= 1; --i) run.push_back(group.HatList()[i]);
    // Read before the merge starts, because by the time the smoke is checked this hat has been
    // shrunk and pooled.
    const engine::Vec3 lowestAt = run.back()->transform().position();
    f.ClearRecordings();
    // These repeat hatMergeWithScaleDelayPerHat and hatMergeWithScaleDuration from TestTimings and
    // have to change together with them.
    const double d = 0.1, S = 0.3;

    const double begin = f.Now();
    engine::Task<bool> merge = group.CheckForMerge();
    bool sawShrinking = false;
    std::vector<double> gone(run.size(), -1.0);  // when each hat first shows scale 0
    // The merge should need about 0.1 + 5 * 0.1 + 0.3 = 0.9 s; the 3 s limit makes a stuck merge
    // fail the check below instead of looping forever.
    while (!merge.done() && f.Now() - begin < 3.0) {
        f.game.Tick();
        for (std::size_t i = 0; i < run.size(); ++i)
            if (gone[i] < 0 && run[i]->transform().localScale().x == 0.0f) gone[i] = f.Now();
        const float s = run.back()->transform().localScale().x;
        // Only a scale clearly between full and zero counts, so a hat that jumps straight from 1
        // to 0 doesn't pass as shrinking.
        sawShrinking = sawShrinking || (s > 0.05f && s < 0.95f);
    }
    ASSERT_TRUE(merge.done());

    // A 100 ms wait, then hat i goes at (i + 1) d; all but the last at once.
    const std::vector<double> pops = f.PopTimes();
    ASSERT_EQ(pops.size(), run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        SCOPED_TRACE("hat " + std::to_string(i));
        // Hat 0 is due at 0.2 s and hat 4, the lowest of the run, at 0.6 s. Times are seen only at
        // frame ends, hence the two frames of slack upwards.
        const double start = 0.1 + static_cast<double>(i + 1) * d;
        EXPECT_GE(pops[i] - begin, start - 1e-4);
        EXPECT_LE(pops[i] - begin, start + 2 * StacksOnBoard::kFrame);
        if (i + 1 < run.size()) {
            EXPECT_EQ(gone[i], pops[i]) << "vanishes in the frame it starts";
        }
    }
    EXPECT_TRUE(sawShrinking) << "the lowest hat of the run shrinks over time";
    EXPECT_NEAR(gone.back() - pops.back(), S, StacksOnBoard::kFrame + 1e-4);
    EXPECT_EQ(f.HapticCount(engine::HapticPreset::LightImpact), 5);

    ASSERT_NE(group.smokeParticle, nullptr);
    const engine::Vec3 smokeAt = group.smokeParticle->transform().position();
    EXPECT_NEAR(glm::length(smokeAt - (lowestAt + engine::Vec3(0, 1, 0))), 0.0f, 1e-4f);
    for (SingleHat* hat : run) EXPECT_TRUE(f.InHatPool(hat));
}

// The five 3s meet the threshold but the run is one hat, which is both first and last: it starts
// at 0.1 + 0.1 = 0.2 s and takes the shrinking path, not the instant one.
TEST(Merge, ASingleHatRunShrinksUnderTheSmokeAtTheFirstStep) {
    StacksOnBoard f;
    HatGroup& group = f.Put(0, {3, 3, 3, 3, 1, 3});
    SingleHat* top = group.HatList().back();
    const engine::Vec3 at = top->transform().position();
    f.ClearRecordings();
    const double begin = f.Now();
    engine::Task<bool> merge = group.CheckForMerge();
    bool sawShrinking = false;
    bool smoked = false;
    while (!merge.done() && f.Now() - begin < 3.0) {
        f.game.Tick();
        const float s = top->transform().localScale().x;
        sawShrinking = sawShrinking || (s > 0.05f && s < 0.95f);
        smoked = smoked || group.smokeParticle->isPlaying();
    }
    ASSERT_TRUE(merge.done());
    EXPECT_TRUE(merge.Result());
    const std::vector<double> pops = f.PopTimes();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_GE(pops[0] - begin, 0.2 - 1e-4);
    EXPECT_LE(pops[0] - begin, 0.2 + 2 * StacksOnBoard::kFrame);
    EXPECT_TRUE(sawShrinking);
    EXPECT_TRUE(smoked);
    EXPECT_NEAR(glm::length(group.smokeParticle->transform().position() - (at + engine::Vec3(0, 1, 0))), 0.0f, 1e-4f);
    EXPECT_EQ(Levels(group), (std::vector<int>{3, 3, 3, 3, 1}));
}

// The goal asks for two hats of level 3 while the run has five, which shows that the run isn't cut
// to the goal's need and that the goal's count ends at 0.
TEST(Merge, IntoAGoalWithoutTheWaitOrTheSmoke) {
    StacksOnBoard f({{3, 2}});
    f.OpenBar();
    HatGroup& group = f.Put(0, {1, 3, 3, 3, 3, 3});
    SingleRequirementSlot* slot = RequirementController::Instance->RequirementSlots().at(0);
    EventTimes<SingleGrid*> merged(f.engine(), f.game.content().hatEventSo.OnHatGroupMerged);
    f.ClearRecordings();

    const double begin = f.Now();
    engine::Task<bool> merge = group.CheckForMerge();
    bool smoked = false;
    while (!merge.done() && f.Now() - begin < 5.0) {
        f.game.Tick();
        smoked = smoked || group.smokeParticle->isPlaying();
    }
    ASSERT_TRUE(merge.done());
    EXPECT_TRUE(merge.Result());
    // The first flight leaves one goal step after the call: no 100 ms wait first.
    const std::vector<double> pops = f.PopTimes();
    ASSERT_EQ(pops.size(), 5u) << "all five hats fly, though the goal wants two";
    // The goal step is delayPerHatForReqSlot, 0.05 s. With two frames added the limit is about
    // 0.083 s, still below 0.1 s, so a merge that waited first would fail.
    EXPECT_LT(pops[0] - begin, 0.05 + 2 * StacksOnBoard::kFrame);
    // The haptic preset tells the two paths apart: medium for a flight into a goal, light for a
    // hat vanishing on the board.
    EXPECT_EQ(f.HapticCount(engine::HapticPreset::MediumImpact), 5);
    EXPECT_EQ(f.HapticCount(engine::HapticPreset::LightImpact), 0);
    EXPECT_FALSE(smoked);
    EXPECT_EQ(slot->GetLevelRequirement().hatCount, 0);
    EXPECT_EQ(Levels(group), (std::vector<int>{1}));
    EXPECT_EQ(merged.count(), 1);
    EXPECT_FALSE(group.IsLocked());
    EXPECT_FALSE(f.Cell(0).IsLocked());
}

TEST(Merge, AFailureInsideIsWrittenToTheConsoleAndPassedOn) {
    StacksOnBoard f;
    HatGroup& group = f.Put(0, {3, 3, 3, 3, 3});
    engine::Task<bool> merge = group.CheckForMerge();
    // Something takes every hat while the merge waits its 100 ms.
    group.HatList().clear();
    // A task that ends by an exception also counts as done, so this passes and the failure is
    // checked separately.
    ASSERT_TRUE(f.Finish(merge));
    ASSERT_TRUE(merge.failed());
    // The exception is kept in the task and thrown again when the result is asked for.
    EXPECT_THROW(merge.Result(), std::logic_error);
    EXPECT_EQ(f.engine().log.Count("HatGroup: MergeHatsWithScaleAsync failed: HatGroup: an empty stack has no top level",
                                   engine::LogLevel::Console),
              1);
    EXPECT_FALSE(group.IsLocked()) << "a failed merge keeps nothing locked";
    EXPECT_FALSE(f.Cell(0).IsLocked());
}

TEST(Merge, TheSmokePlaysToItsEndAfterTheGroupIsPooledAndAReusedGroupShowsNone) {
    StacksOnBoard f;
    HatGroup& group = f.Put(0, {3, 3, 3, 3, 3});
    // Kept in a local because the test follows this same smoke after the group has been pooled and
    // taken again.
    engine::ParticleSystem* smoke = group.smokeParticle;
    ASSERT_NE(smoke, nullptr);
    engine::Task<bool> merge = group.CheckForMerge();
    double puffAt = -1.0;
    while (!merge.done() && f.Now() < 5.0) {
        f.game.Tick();
        if (puffAt < 0 && smoke->isPlaying()) puffAt = f.Now();
    }
    ASSERT_TRUE(merge.done());
    ASSERT_GT(puffAt, 0.0) << "the lowest hat shrinks under the smoke";
    // The run is gone with the sequence, S after the puff; the smoke lasts longer.
    ASSERT_TRUE(f.InGroupPool(&group));
    ASSERT_FALSE(group.gameObject().activeSelf());
    ASSERT_TRUE(smoke->isPlaying()) << "the puff outlasts the shrinking hat";

    // The group is taken again at once, as the tray would: it brings no smoke with it.
    std::vector<HatGroup*> taken;
    while (taken.empty() || taken.back() != &group) taken.push_back(&f.Pools().GetHatGroup());
    // A group from the pool is switched on by whoever takes it, as Loose does.
    group.gameObject().SetActive(true);
    std::vector<engine::ParticleSystem*> inGroup;
    group.gameObject().GetComponentsInChildren(inGroup, true);
    for (const engine::ParticleSystem* p : inGroup) EXPECT_EQ(p->particleCount(), 0) << "particles from its last life";

    // Meanwhile the puff ages frame by frame and ends when its particles' lifetime is over.
    const float lifetime = smoke->particles()[0].lifetime;
    float lastAge = smoke->particles()[0].age;
    while (smoke->isPlaying() && f.Now() - puffAt < 2.0 * lifetime) {
        f.game.Tick();
        // Leaves before particles()[0] is read, as a system that has stopped may hold no particle.
        if (!smoke->isPlaying()) break;
        EXPECT_GT(smoke->particles()[0].age, lastAge) << "the smoke froze";
        lastAge = smoke->particles()[0].age;
    }
    EXPECT_FALSE(smoke->isPlaying());
    // The start is known only to the frame in which the smoke was first seen playing, and the end
    // likewise, so one frame of error is allowed for each.
    EXPECT_NEAR(f.Now() - puffAt, lifetime, 2 * StacksOnBoard::kFrame) << "the puff played its whole lifetime";
}

}  // namespace
}  // namespace game
