// RemoteManagerTest.cpp -- single-instance registration across scenes and fresh look-ups.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "tests/support/ContentFixtures.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

using testing::GameHarness;

// Uses a bare engine with two managers in one scene, the first of which must keep the Instance.
TEST(RemoteManager, ASecondManagerInOneSceneDestroysItsOwnObject) {
    engine::Engine e;
    RemoteManager* first = nullptr;
    e.scenes.Register(0, [&](engine::Scene& s) {
        first = &s.CreateObject("first").AddComponent<RemoteManager>();
        s.CreateObject("second").AddComponent<RemoteManager>();
    });
    e.scenes.LoadSceneNow(0);
    // One frame lets both managers start; afterwards the later one must be gone together with its
    // object.
    e.Tick(e.FixedStep());
    EXPECT_EQ(RemoteManager::Instance.get(), first);
    EXPECT_EQ(e.scene().Find("second"), nullptr);
    EXPECT_NE(e.scene().Find("first"), nullptr);
}

// The old scene's manager must not keep the Instance, or the new one would take itself for a
// duplicate and be destroyed.
TEST(RemoteManager, TheReloadedScenesManagerTakesOver) {
    GameHarness game(testing::EmptyContent());
    testing::AddLevel(game.content(), "only", {{0, 5}});
    game.Load();
    RemoteManager* before = game.Find<RemoteManager>();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(RemoteManager::Instance.get(), before);

    game.RequestReload();
    game.Tick();
    RemoteManager* after = game.Find<RemoteManager>();
    ASSERT_NE(after, nullptr);
    // The handle must refer to a living manager before its address is compared. `before` is not
    // used here, as its object went with the old scene.
    EXPECT_TRUE(RemoteManager::Instance.alive());
    EXPECT_EQ(RemoteManager::Instance.get(), after);
}

TEST(RemoteManager, AsksTheConfigurationOnEveryCall) {
    GameHarness game(testing::EmptyContent());
    testing::AddLevel(game.content(), "only", {{0, 5}});
    game.Load();
    // The same manager is asked throughout, so a value it had kept from the first call would show
    // up as a wrong answer below.
    RemoteManager& remote = *RemoteManager::Instance;
    EXPECT_EQ(remote.GetStackCountForMergeRemote(), 5);
    EXPECT_EQ(remote.GetRequirementIncreaseAmountPerLoopRemote(), 5);

    game.services().remote().Set("stack_count_for_merge", 3);
    // A negative amount is passed on as it is; the limits on the goals belong to the level choice.
    game.services().remote().Set("requirement_increase_amount_per_loop", -2);
    EXPECT_EQ(remote.GetStackCountForMergeRemote(), 3);
    EXPECT_EQ(remote.GetRequirementIncreaseAmountPerLoopRemote(), -2);

    // Removing the key brings back the default of 5 and not the last value of 3.
    game.services().remote().Remove("stack_count_for_merge");
    EXPECT_EQ(remote.GetStackCountForMergeRemote(), 5);
}

}  // namespace
}  // namespace game
