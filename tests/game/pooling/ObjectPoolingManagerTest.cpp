// ObjectPoolingManagerTest.cpp -- start sizes, growth by fixed steps, first-in first-out reuse
// and the merge threshold read when groups are made.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/RemoteManager.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game {
namespace {

using testing::PlayFixture;

TEST(ObjectPools, TakingFromAnEmptyHatPoolAddsTheExpansionSizeAndHandsOutTheFirst) {
    PlayFixture f(false);
    ObjectPoolingManager& pools = *ObjectPoolingManager::Instance;
    std::vector<SingleHat*> taken;
    while (!pools.FreeHats().empty()) taken.push_back(&pools.GetHat());
    const std::size_t hatsMade = taken.size() + 0;

    // The loop above has emptied the pool, so this call has to make new hats. One of them is
    // handed out at once: a step of 10 would leave 9 free.
    SingleHat& next = pools.GetHat();
    EXPECT_EQ(pools.FreeHats().size(), static_cast<std::size_t>(pools.hatPoolExpandSize - 1));
    EXPECT_TRUE(next.gameObject().activeSelf()) << "a hat is handed out active";
    EXPECT_EQ(next.transform().parent(), &pools.transform()) << "made under the pool";
    for (const SingleHat* h : pools.FreeHats()) EXPECT_FALSE(h->gameObject().activeSelf());
    EXPECT_GE(hatsMade, 1u);
}

TEST(ObjectPools, TheObjectReturnedEarliestIsReusedFirstAsItWasLeft) {
    PlayFixture f(false);
    ObjectPoolingManager& pools = *ObjectPoolingManager::Instance;
    while (!pools.FreeHats().empty()) (void)pools.GetHat();
    // The first call grows the empty pool and the second takes from the same batch. The loop after
    // them drains the rest, so the only free hats later are the two returned here.
    SingleHat& a = pools.GetHat();
    SingleHat& b = pools.GetHat();
    while (!pools.FreeHats().empty()) (void)pools.GetHat();
    a.SetHat(4);
    a.transform().SetParent(nullptr, true);
    a.transform().SetPosition({2.0f, 1.0f, 3.0f});
    // Returned in the opposite order to taking, so the checks show that the order of return
    // decides: a last-in first-out pool would give back a first.
    pools.ReturnHat(b);
    pools.ReturnHat(a);
    EXPECT_EQ(&pools.GetHat(), &b);
    SingleHat& again = pools.GetHat();
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(again.Level(), 4) << "the taker sets the level, not the pool";
    EXPECT_NEAR(again.transform().position().x, 2.0f, 1e-5f) << "returned keeping its world placement";
}

TEST(ObjectPools, GroupsGrowByTheirStepAndCarryTheThresholdReadWhenMade) {
    PlayFixture f(false);
    ObjectPoolingManager& pools = *ObjectPoolingManager::Instance;
    std::vector<HatGroup*> first;
    while (!pools.FreeHatGroups().empty()) first.push_back(&pools.GetHatGroup());
    for (HatGroup* g : first) EXPECT_EQ(g->HatCountForMerge(), 5) << "the remote default";

    // The pool is empty at this point, so the next request has to make groups, and they read the
    // new value. Groups still free would have been made with 5.
    f.game.services().remote().Set("stack_count_for_merge", 7);
    HatGroup& grown = pools.GetHatGroup();
    EXPECT_FALSE(grown.gameObject().activeSelf()) << "a group is handed out still inactive";
    EXPECT_EQ(grown.HatCountForMerge(), 7);
    EXPECT_EQ(pools.FreeHatGroups().size(), static_cast<std::size_t>(pools.hatGroupPoolExpandSize - 1));
    // The whole batch is made after the change, not just the group handed out.
    for (const HatGroup* g : pools.FreeHatGroups()) EXPECT_EQ(g->HatCountForMerge(), 7);
}

TEST(ObjectPools, ASecondPoolInTheSceneRemovesItselfAndTheFirstStays) {
    PlayFixture f(false);
    ObjectPoolingManager* first = ObjectPoolingManager::Instance.get();
    auto& second = f.engine().scene().CreateObject("SecondPool").AddComponent<ObjectPoolingManager>();
    // The second pool gets the same prefabs as the first, so being second is the only thing that
    // sets it apart when the tick runs.
    second.hatPrefab = first->hatPrefab;
    second.hatGroupPrefab = first->hatGroupPrefab;
    f.game.Tick();
    EXPECT_EQ(ObjectPoolingManager::Instance.get(), first);
    EXPECT_EQ(f.engine().scene().Find("SecondPool"), nullptr);
}

TEST(ObjectPools, AReloadedSceneRegistersItsOwnPools) {
    PlayFixture f(false);
    // A copy of the reference, since Instance will name the new pool after the reload. It can
    // still be asked whether its object lives, where a raw pointer would dangle.
    const engine::Ref<ObjectPoolingManager> old = ObjectPoolingManager::Instance;
    f.game.RequestReload();
    // The reload is only requested above; the scene is replaced during this tick.
    f.game.Tick();
    EXPECT_FALSE(old.alive()) << "the old pool went with its scene";
    ASSERT_TRUE(ObjectPoolingManager::Instance.alive());
    EXPECT_EQ(ObjectPoolingManager::Instance->FreeHatGroups().size(), 25u);
}

}  // namespace
}  // namespace game
