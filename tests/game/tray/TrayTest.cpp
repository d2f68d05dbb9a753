// TrayTest.cpp -- which groups the slots get, when they refill, and the random draws.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/data/LevelDataSo.hpp"
#include "game/flow/LevelManager.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::PlayFixture;

// A group of a single level: Stack(4, 2) is two hats of level 4.
HatGroupProperties Stack(int level, int count) { return HatGroupProperties{{HatLevel{level, count}}}; }

// The first level with the given own groups (and weights, when given).
std::function<void(testing::GameHarness&)> FirstLevelWith(std::vector<HatGroupProperties> own,
                                                          std::vector<HatProbability> weights = {}) {
    // Both lists are captured by copy, because the returned function runs after this call's
    // parameters are gone. Empty weights leave the level's own in place, while an empty list of
    // own groups does replace the level's.
    return [own, weights](testing::GameHarness& game) {
        LevelDataSo& level = *game.content().levels.at("level_01");
        level.hatGroupPropertiesList = own;
        if (!weights.empty()) level.hatProbabilities = weights;
    };
}

// The last hat in a group's list is taken as its top. Each of the three slots must hold a group,
// as the pointer is used without a check.
std::vector<int> TopLevels(PlayFixture& f) {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) out.push_back(f.slot(i).ActiveHatGroup()->HatList().back()->Level());
    return out;
}

TEST(Tray, OwnGroupsFillTheSlotsInOrderAndTheRestWaitShrunkUntilAllSlotsAreEmpty) {
    // Five groups for three slots: levels 1 to 3 are dealt and 4 and 5 have to wait.
    PlayFixture f(true, FirstLevelWith({Stack(1, 1), Stack(2, 1), Stack(3, 1), Stack(4, 1), Stack(5, 1)}));
    EXPECT_EQ(TopLevels(f), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(f.tray().WaitingHatGroups().size(), 2u);
    for (HatGroup* waiting : f.tray().WaitingHatGroups()) {
        EXPECT_EQ(waiting->transform().localScale(), Vec3(0.0f));
        EXPECT_EQ(waiting->transform().parent(), &f.tray().transform());
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.slot(i).ActiveHatGroup()->transform().localScale().x, 1.0f, 1e-5f);

    f.Drag(f.SlotPoint(0), {f.CellPoint(0, 0)});
    f.Drag(f.SlotPoint(1), {f.CellPoint(1, 0)});
    f.Settle();
    EXPECT_TRUE(f.slot(0).IsEmpty());
    EXPECT_TRUE(f.slot(1).IsEmpty());
    EXPECT_EQ(f.tray().WaitingHatGroups().size(), 2u) << "no refill while a slot is occupied";

    // Emptying the last slot sets off the refill: the waiting groups 4 and 5 go to slots 0 and 1,
    // which leaves slot 2 without an own group.
    f.Drag(f.SlotPoint(2), {f.CellPoint(2, 0)});
    f.Settle();
    EXPECT_TRUE(f.tray().WaitingHatGroups().empty());
    EXPECT_EQ(f.slot(0).ActiveHatGroup()->HatList().back()->Level(), 4);
    EXPECT_EQ(f.slot(1).ActiveHatGroup()->HatList().back()->Level(), 5);
    ASSERT_NE(f.slot(2).ActiveHatGroup(), nullptr) << "the third slot gets a random group";
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.slot(i).ActiveHatGroup()->transform().localScale().x, 1.0f, 1e-5f);
}

TEST(Tray, ALevelWithoutOwnGroupsDealsRandomOnesFromItsWeights) {
    PlayFixture f(true, FirstLevelWith({}, {{6, 50, 0, 0}, {9, 50, 0, 0}}));
    for (int i = 0; i < 3; ++i) {
        const HatGroup& g = *f.slot(i).ActiveHatGroup();
        ASSERT_FALSE(g.HatList().empty());
        // Six is two levels of at most three hats each, the counts checked for a two-level draw
        // further down.
        EXPECT_LE(g.HatList().size(), 6u);
        for (const SingleHat* h : g.HatList()) EXPECT_TRUE(h->Level() == 6 || h->Level() == 9);
    }
}

TEST(Tray, WeightRangesFollowTheListAndTheDrawPicksTheRangeHoldingIt) {
    // The trailing 9s are stale range limits that the tray has to overwrite. Running sums of the
    // weights 50, 30, 20 and 0 give the limits 50, 80, 100 and 100.
    PlayFixture f(true, FirstLevelWith({}, {{3, 50, 9, 9}, {4, 30, 9, 9}, {5, 20, 9, 9}, {8, 0, 9, 9}}));
    SlotController& tray = f.tray();
    const auto& records = f.game.Find<LevelManager>()->CurrentLevelDataSo()->hatProbabilities;
    EXPECT_EQ(tray.TotalProbability(), 100.0f);
    const float expected[][2] = {{0, 50}, {50, 80}, {80, 100}, {100, 100}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].minProbability, expected[i][0]);
        EXPECT_EQ(records[i].maxProbability, expected[i][1]);
    }
    // A range includes its lower limit and excludes its upper one: 49.99 gives level 3 and 50
    // gives level 4. Level 8 has an empty range and is not drawn, and 100 lies past the last
    // range, which gives 0.
    const struct {
        float r;
        int level;
    } draws[] = {{0.0f, 3}, {49.99f, 3}, {50.0f, 4}, {79.99f, 4}, {80.0f, 5}, {99.99f, 5}, {100.0f, 0}};
    for (const auto& d : draws) EXPECT_EQ(tray.LevelAt(d.r), d.level) << "r = " << d.r;
}

// One fixture at a time: the single-instance managers of a live scene would keep their place.
TEST(Tray, TwoLevelGroupsNeverRepeatALevelAndAOneLevelTableCannotHangTheDraw) {
    {
    // With weights 98 and 2, two independent draws would agree about 96 times in 100 (0.98 squared
    // plus 0.02 squared), so 300 rounds put the rule against repeats to a hard test.
    PlayFixture f(true, FirstLevelWith({}, {{2, 98, 0, 0}, {7, 2, 0, 0}}));
    for (int i = 0; i < 300; ++i) {
        const HatGroupProperties p = f.tray().GetRandomHatProperty(2);
        ASSERT_EQ(p.hatLevels.size(), 2u);
        EXPECT_NE(p.hatLevels[0].level, p.hatLevels[1].level);
        for (const HatLevel& e : p.hatLevels) {
            EXPECT_GE(e.count, 1);
            EXPECT_LE(e.count, 3);
        }
    }
    }
    // Only one level can ever be drawn: the group keeps to that one level.
    for (const std::vector<HatProbability>& table :
         {std::vector<HatProbability>{{5, 100, 0, 0}, {6, 0, 0, 0}}, std::vector<HatProbability>{{0, 0, 0, 0}}}) {
        // Three own groups fill the slots, so the odd table is met by the direct call below. The
        // second table has a total weight of 0.
        PlayFixture g(true, FirstLevelWith({Stack(1, 1), Stack(1, 1), Stack(1, 1)}, table));
        const HatGroupProperties p = g.tray().GetRandomHatProperty(2);
        // Two levels were asked for and one comes back: the draw has to give up on a second level
        // instead of trying for ever.
        EXPECT_EQ(p.hatLevels.size(), 1u);
    }
}

TEST(Tray, SlotsFaceTheBoardAndAGroupPickedUpWhileGrowingStopsAtFullSize) {
    {
        PlayFixture f(false);
        for (int i = 0; i < 3; ++i) {
            const Vec3 rot = f.slot(i).hatGroupRot;
            // Angles must lie in the range from 0 up to but not including 360; -90, for example,
            // has to be stored as 270.
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(rot[a], 0.0f);
                EXPECT_LT(rot[a], 360.0f);
            }
        }
    }
    // Hand a fresh group to a slot and lift it in the middle of its growth.
    PlayFixture g(true, FirstLevelWith({Stack(1, 1), Stack(2, 1), Stack(3, 1), Stack(4, 2)}));
    // Four own groups leave exactly one waiting, so front() is the level 4 group, still shrunk to
    // nothing.
    HatGroup& waiting = *g.tray().WaitingHatGroups().front();
    g.slot(0).GiveHatGroup(&waiting);
    g.game.Tick(5);
    ASSERT_LT(waiting.transform().localScale().x, 0.99f) << "still growing";
    // Picking the group up must bring it to full size at once, with no frame in between.
    waiting.OnClick(g.CellPoint(0, 0));
    EXPECT_NEAR(waiting.transform().localScale().x, 1.0f, 1e-6f);
    // A growth still running would write a smaller scale over the full one during these frames.
    g.game.Tick(30);
    EXPECT_NEAR(waiting.transform().localScale().x, 1.0f, 1e-6f) << "the growth was stopped";
}

}  // namespace
}  // namespace game
