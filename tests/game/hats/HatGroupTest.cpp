// HatGroupTest.cpp -- building a stack, where its hats stand, the landing animation's timing,
// taking the top run off and a group leaving the board.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/HatAnimationsSo.hpp"
#include "game/data/HatGroupProperties.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::PlayFixture;

// A group fresh from the pool, built from (level, count) entries, standing at the scene root.
HatGroup& Build(const std::vector<HatLevel>& entries) {
    HatGroup& g = ObjectPoolingManager::Instance->GetHatGroup();
    g.gameObject().SetActive(true);
    g.GenerateHatsWithData(HatGroupProperties{entries});
    return g;
}

TEST(HatGroup, BuildsItsStackBottomFirstWithNamesAndHeights) {
    PlayFixture f;
    HatGroup& g = Build({{2, 3}, {5, 1}, {7, 0}});
    ASSERT_EQ(g.HatList().size(), 4u);
    const char* names[] = {"Hat_2_0", "Hat_2_1", "Hat_2_2", "Hat_5_0"};
    const int levels[] = {2, 2, 2, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        const SingleHat& hat = *g.HatList()[i];
        EXPECT_EQ(hat.gameObject().name(), names[i]);
        EXPECT_EQ(hat.Level(), levels[i]);
        EXPECT_EQ(hat.transform().parent(), &g.transform());
        EXPECT_NEAR(hat.transform().localPosition().y, 0.35f * static_cast<float>(i), 1e-6f);
        EXPECT_EQ(hat.transform().localPosition().z, 0.0f);
        // Exactly the model of its level shows.
        for (std::size_t m = 0; m < hat.hatObjects.size(); ++m)
            EXPECT_EQ(hat.hatObjects[m]->activeSelf(), static_cast<int>(m) == levels[i]) << names[i] << " model " << m;
    }
    EXPECT_NEAR(g.GetPositionAtIndex(3, true).z, -0.249f, 1e-6f);
    EXPECT_NEAR(g.GetPositionAtIndex(3, true).y, 1.05f, 1e-6f);
}

TEST(HatGroup, TakingTheTopRunReturnsItTopFirstAndLeavesTheRest) {
    PlayFixture f;
    HatGroup& g = Build({{1, 2}, {2, 3}});
    std::vector<SingleHat*> hats = g.HatList();
    const std::vector<SingleHat*> taken = g.GetHatsFromLevel(2);
    EXPECT_EQ(taken, (std::vector<SingleHat*>{hats[4], hats[3], hats[2]}));
    EXPECT_EQ(PlayFixture::Levels(g), (std::vector<int>{1, 1}));
    EXPECT_TRUE(g.GetHatsFromLevel(2).empty()) << "the top is now another level";
}

// Landing timings with a linear clock, so each hat's start can be read off the frames.
struct LandingCase {
    int hats;
    bool reversed;
    std::vector<int> startOrder;  // hat indices in the order they start moving
};

TEST(HatGroup, TheLandingStartsEachHatOneStepApartAndLastsNStepsPlusOneMove) {
    const LandingCase cases[] = {
        {4, true, {0, 1, 2, 3}},   // back into a slot or onto a cell: bottom hat first
        {4, false, {3, 2, 1, 0}},  // lifted: top hat first
        {1, true, {0}},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.hats) + (c.reversed ? " reversed" : " in order"));
        PlayFixture f;
        HatAnimationsSo& tuning = f.game.content().hatAnimationsSo;
        tuning.hatPlacementDelayPerHat = 0.1f;  // 6 frames at 60 fps
        tuning.hatPlacementDuration = 0.2f;
        tuning.hatPlacementEase = engine::Ease::Linear;
        HatGroup& g = Build({{3, c.hats}});
        // Scatter the hats so that every one has somewhere to go.
        for (SingleHat* h : g.HatList()) h->transform().SetParent(nullptr, true);
        for (std::size_t i = 0; i < g.HatList().size(); ++i) g.HatList()[i]->transform().SetPosition({5.0f, 2.0f, float(i)});

        g.StartRoutine(g.HatAnimAsync({1.0f, 0.0f, 2.0f}, nullptr, c.reversed, std::nullopt, false));
        EXPECT_NEAR(g.HatAnimSeq().Duration(), c.hats * 0.1f + 0.2f, 1e-5f);
        std::map<int, int> firstMove;  // hat index -> frame
        std::vector<Vec3> last;
        for (SingleHat* h : g.HatList()) last.push_back(h->transform().localPosition());
        int frame = 0;
        while (g.HatAnimSeq().IsActive() && frame < 300) {
            f.game.Tick();
            ++frame;
            for (std::size_t i = 0; i < g.HatList().size(); ++i) {
                const Vec3 now = g.HatList()[i]->transform().localPosition();
                if (!firstMove.count(int(i)) && glm::length(now - last[i]) > 1e-6f) firstMove[int(i)] = frame;
                last[i] = now;
            }
        }
        ASSERT_EQ(firstMove.size(), static_cast<std::size_t>(c.hats));
        for (std::size_t k = 1; k < c.startOrder.size(); ++k)
            EXPECT_EQ(firstMove[c.startOrder[k]] - firstMove[c.startOrder[k - 1]], 6) << "one step of 0.1 s apart";
        // The first hat starts one step (6 frames) in and is seen moving the frame after; the
        // sequence ends after n steps and one 0.2 s move.
        EXPECT_EQ(firstMove[c.startOrder.front()], 7);
        EXPECT_EQ(frame, c.hats * 6 + 12);
        for (std::size_t i = 0; i < g.HatList().size(); ++i)
            EXPECT_NEAR(g.HatList()[i]->transform().localPosition().y, 0.35f * float(i), 1e-4f);
    }
}

TEST(HatGroup, ASecondLandingKillsTheFirstAndTheHatsFlyOnFromWhereTheyAre) {
    PlayFixture f;
    HatGroup& g = Build({{4, 3}});
    for (SingleHat* h : g.HatList()) h->transform().SetParent(nullptr, true);
    for (SingleHat* h : g.HatList()) h->transform().SetPosition({-6.0f, 1.0f, 0.0f});
    g.StartRoutine(g.HatAnimAsync({0, 0, 0}, nullptr, false, std::nullopt, false));
    const engine::Sequence first = g.HatAnimSeq();
    f.game.Tick(8);
    const Vec3 midFlight = g.HatList()[2]->transform().position();
    EXPECT_GT(glm::length(midFlight - Vec3(-6.0f, 1.0f, 0.0f)), 1e-3f) << "the top hat is on its way";

    g.StartRoutine(g.HatAnimAsync({3, 0, 0}, nullptr, true, std::nullopt, false));
    EXPECT_FALSE(first.IsActive()) << "killed where it stood";
    EXPECT_EQ(g.RunningRoutines(), 1u) << "the first caller went on at once";
    EXPECT_NEAR(glm::length(g.HatList()[2]->transform().position() - midFlight), 0.0f, 1e-4f);
    f.Settle();
    EXPECT_NEAR(g.HatList()[2]->transform().position().x, 3.0f, 1e-4f);
}

TEST(HatGroup, AnEmptiedGroupLeavesItsCellAndGoesBackToThePool) {
    PlayFixture f;
    HatGroup& g = Build({{6, 2}});
    SingleGrid& cell = f.cell(0, 0);
    cell.SetPlacedHatGroup(&g);
    cell.SetGridLock(true, false);
    g.SetCurrentGrid(&cell);
    EXPECT_FALSE(g.CheckForDestroyHatGroup()) << "still holds hats";
    EXPECT_EQ(cell.PlacedHatGroup(), &g);

    for (SingleHat* h : g.GetHatsFromLevel(6)) ObjectPoolingManager::Instance->ReturnHat(*h);
    const std::size_t freeBefore = ObjectPoolingManager::Instance->FreeHatGroups().size();
    EXPECT_TRUE(g.CheckForDestroyHatGroup());
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_FALSE(cell.IsLocked());
    EXPECT_FALSE(g.gameObject().activeSelf());
    EXPECT_EQ(g.CurrentGrid(), nullptr);
    EXPECT_EQ(ObjectPoolingManager::Instance->FreeHatGroups().size(), freeBefore + 1);
    EXPECT_EQ(ObjectPoolingManager::Instance->FreeHatGroups().back(), &g);
}

}  // namespace
}  // namespace game
