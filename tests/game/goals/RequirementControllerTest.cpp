// RequirementControllerTest.cpp -- the goal bar: its opening after the wipe and the start of the
// level, which goal takes a merging stack, completion of the level, and the image pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/goals/HatSprite2D.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "tests/game/hats/StacksOnBoard.hpp"

namespace game {
namespace {

using testing::EventTimes;
using testing::StacksOnBoard;

// Looks the controller up on each call; it needs a running scene, since the Instance is
// dereferenced unchecked.
RequirementController& Goals() { return *RequirementController::Instance; }

TEST(RequirementController, TheOpeningStartsTheLevelOnceAfterTheBarHasRisen) {
    const std::vector<LevelRequirement> goals = {{3, 2}, {1, 4}, {5, 1}};
    StacksOnBoard f(goals);
    // Both recorders subscribe before the first frame is run, so neither event can be missed.
    EventTimes<> ended(f.engine(), f.game.content().uiEventSo.OnTransitionEnded);
    EventTimes<> started(f.engine(), f.game.content().levelEventSo.OnLevelStarted);
    engine::RectTransform& bar = *Goals()._requirementSlotParent;
    engine::HorizontalLayoutGroup& layout = *Goals()._requirementSlotHorizontalLayoutGroup;

    ASSERT_TRUE(f.game.TickUntil([&] { return ended.count() > 0; }));
    EXPECT_TRUE(Goals().RequirementSlots().empty()) << "no goal before the wipe has ended";
    // Folded flat, low on the screen, at 1.25 times its size.
    EXPECT_EQ(bar.anchoredPosition(), engine::Vec2(0.0f, -850.0f));
    EXPECT_EQ(bar.localScale(), engine::Vec3(1.25f, 0.0f, 1.25f));

    ASSERT_TRUE(f.game.TickUntil([&] { return started.count() > 0; }));
    // The four parts of the opening add up to 1.55 seconds after the end of the wipe. The events
    // fall on whole frames, which is why one and a half frames are allowed.
    EXPECT_NEAR(started.times[0] - ended.times[0], 0.25 + 0.8 + 0.25 + 0.25, 1.5 * StacksOnBoard::kFrame);
    EXPECT_EQ(bar.anchoredPosition(), engine::Vec2(0.0f, -286.0f));
    EXPECT_EQ(bar.localScale(), engine::Vec3(1.0f));
    EXPECT_FALSE(layout.enabled()) << "the slots keep their places once the level runs";

    // One slot per requirement, in requirement order, side by side from the left.
    const auto& slots = Goals().RequirementSlots();
    ASSERT_EQ(slots.size(), goals.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->GetLevelRequirement(), goals[i]) << "slot " << i;
        EXPECT_EQ(slots[i]->transform().parent(), &bar);
        // World positions are compared, so this holds only if the layout group had placed the
        // slots before it was switched off.
        if (i > 0) {
            EXPECT_LT(slots[i - 1]->transform().position().x, slots[i]->transform().position().x);
        }
    }

    // Runs on well past the opening to show that the start is not raised a second time.
    f.game.Tick(240);
    EXPECT_EQ(started.count(), 1);
}

TEST(RequirementController, TheTutorialsEndFixesTheSlotsInPlace) {
    StacksOnBoard f({{3, 2}});
    // Checked first, since the test would prove nothing if the group were already off. The event
    // is raised directly, without playing the tutorial.
    ASSERT_TRUE(Goals()._requirementSlotHorizontalLayoutGroup->enabled());
    f.game.content().tutorialEventSo.InvokeDragDropTutorialStepTwoCompleted();
    EXPECT_FALSE(Goals()._requirementSlotHorizontalLayoutGroup->enabled());
}

// Merges a run of five of `level` from a fresh stack on `cell` and waits for the end.
void MergeFive(StacksOnBoard& f, std::size_t cell, int level) {
    // A failed ASSERT leaves only this helper, so the calling test carries on with its own checks.
    HatGroup& group = f.Put(cell, {level, level, level, level, level});
    engine::Task<bool> merge = group.CheckForMerge();
    ASSERT_TRUE(f.Finish(merge));
    ASSERT_TRUE(merge.Result());
}

// Two goals of the same level, 2 hats each, show that the choice depends on what is still needed
// and not on the level alone.
TEST(RequirementController, GoalsOfOneLevelFillInOrderAndAMetGoalIsNeverChosenAgain) {
    StacksOnBoard f({{3, 2}, {3, 2}});
    f.OpenBar();
    EventTimes<> completed(f.engine(), f.game.content().levelEventSo.OnLevelCompleted);
    // A copy of the slot pointers, used below to compare the order in which the goals were
    // completed.
    const std::vector<SingleRequirementSlot*> slots = Goals().RequirementSlots();
    ASSERT_EQ(slots.size(), 2u);

    // This stack is only asked about and not merged, so it can be used again after each merge. Its
    // top hat has the level of both goals.
    HatGroup& probe = f.Loose({1, 3});
    EXPECT_EQ(Goals().CheckForRequirement(&probe), slots[0]);
    MergeFive(f, 0, 3);
    // Five hats reach a goal of 2: the count stops at 0, and the three extra hats are not passed
    // on to the second slot.
    EXPECT_EQ(slots[0]->GetLevelRequirement().hatCount, 0);
    EXPECT_EQ(slots[1]->GetLevelRequirement().hatCount, 2);
    EXPECT_EQ(Goals().CheckForRequirement(&probe), slots[1]);
    EXPECT_EQ(completed.count(), 0);

    MergeFive(f, 1, 3);
    EXPECT_EQ(slots[1]->GetLevelRequirement().hatCount, 0);
    // Both goals are at 0 now, so there is no slot to return although the level matches.
    EXPECT_EQ(Goals().CheckForRequirement(&probe), nullptr);
    EXPECT_EQ(Goals().CompletedRequirementSlots(), slots);
    EXPECT_EQ(completed.count(), 1);

    // With every goal of the level met, a stack of it vanishes on the board.
    f.ClearRecordings();
    // No goal takes this run, so the haptics differ from a flight to the bar: five light impacts,
    // one for each hat, and no medium one.
    MergeFive(f, 2, 3);
    EXPECT_EQ(f.HapticCount(engine::HapticPreset::MediumImpact), 0);
    EXPECT_EQ(f.HapticCount(engine::HapticPreset::LightImpact), 5);
    EXPECT_EQ(completed.count(), 1);
    // The goals count down on their own copies.
    for (const LevelRequirement& r : Goals().LevelData()->levelRequirementsList) EXPECT_EQ(r.hatCount, 2);
}

// The goals are met in the order 2, 3, 1, so completion cannot depend on the last slot of the bar
// being the last one filled.
TEST(RequirementController, TheLastOfThreeGoalsCompletesTheLevelOnce) {
    StacksOnBoard f({{1, 1}, {2, 1}, {3, 1}});
    f.OpenBar();
    EventTimes<> completed(f.engine(), f.game.content().levelEventSo.OnLevelCompleted);
    const auto logged = [&] { return f.engine().log.Count("Level Completed", engine::LogLevel::Info); };

    MergeFive(f, 0, 2);
    MergeFive(f, 1, 3);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(logged(), 0);
    MergeFive(f, 2, 1);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(logged(), 1);
    // Further frames must not raise or log the completion again.
    f.game.Tick(120);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(logged(), 1);
}

TEST(RequirementController, FlyingImagesArePooledAndThePoolGrowsByFive) {
    StacksOnBoard f;
    RequirementController& goals = Goals();
    ASSERT_EQ(goals.HatSprite2DPool().size(), 10u);
    for (const HatSprite2D* image : goals.HatSprite2DPool()) {
        EXPECT_EQ(image->transform().parent(), &goals.transform());
        EXPECT_EQ(image->transform().localScale(), engine::Vec3(0.0f));
    }

    std::vector<HatSprite2D*> taken;
    for (int i = 0; i < 10; ++i) {
        // Read before the call, because GetSprite2D takes the image out of the pool.
        HatSprite2D* first = goals.HatSprite2DPool().front();
        taken.push_back(goals.GetSprite2D(4));
        EXPECT_EQ(taken.back(), first) << "the first free image is taken";
        EXPECT_EQ(taken.back()->baseImage->color, f.game.content().hatPropertiesSo.hatSprites[4]->color);
        // The image is handed out invisible; its user has to scale it up.
        EXPECT_EQ(taken.back()->transform().localScale(), engine::Vec3(0.0f)) << "still at scale 0";
    }
    EXPECT_TRUE(goals.HatSprite2DPool().empty());

    // The pool is empty after ten images, so the eleventh request makes five and keeps back four.
    HatSprite2D* extra = goals.GetSprite2D(2);
    EXPECT_EQ(goals.HatSprite2DPool().size(), 4u) << "five more made, one of them taken";
    // The new image must not be one that is still in use.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), extra), 0);
    EXPECT_EQ(extra->transform().parent(), &goals.transform());

    // Scaled up first, so that the scale of 0 after the return is the work of ReturnSprite2D and
    // not left over.
    taken[3]->SetScale(engine::Vec3(1.0f));
    goals.ReturnSprite2D(taken[3]);
    // Returned images go to the back while requests take from the front, so an image just returned
    // is reused last.
    EXPECT_EQ(goals.HatSprite2DPool().back(), taken[3]);
    EXPECT_EQ(taken[3]->transform().localScale(), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace game
