// SingleRequirementSlotTest.cpp -- a goal slot: its pop-in and count-up, the flights of merged
// hats (start points, draws, order, arrival), the count at each arrival with more hats than
// needed, the punch of the picture, and the hats' return to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/goals/HatSprite2D.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "tests/game/hats/StacksOnBoard.hpp"

namespace game {
namespace {

using testing::EventTimes;
using testing::StacksOnBoard;

RequirementController& Goals() { return *RequirementController::Instance; }

// The first `n` free images: the ones the next merge into a goal takes, in order.
std::vector<HatSprite2D*> NextImages(std::size_t n) {
    // Returns a copy, as the merge takes these images out of the pool. The pool must hold at least
    // `n` images.
    const auto& pool = Goals().HatSprite2DPool();
    return {pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Counts the given images that are in the pool again. Before the merge has taken them they would
// count as arrived too, so it is called only after the merge has begun.
int Arrived(const std::vector<HatSprite2D*>& images) {
    const auto& pool = Goals().HatSprite2DPool();
    int n = 0;
    for (HatSprite2D* image : images) n += std::find(pool.begin(), pool.end(), image) != pool.end();
    return n;
}

TEST(SingleRequirementSlot, PopsInAndCountsUpWithoutOvershootingItsCount) {
    StacksOnBoard f({{4, 7}});
    ASSERT_TRUE(f.game.TickUntil([] { return !Goals().RequirementSlots().empty(); }));
    SingleRequirementSlot& slot = *Goals().RequirementSlots()[0];
    EXPECT_EQ(slot._requirementHatImage->color, f.game.content().hatPropertiesSo.hatSprites[4]->color);
    // The slot has just been made, so this is the zero point for the pop-in and the count-up.
    const double made = f.Now();

    std::vector<int> shown;
    double sevenAt = -1.0;
    float largest = 0.0f;
    // One second covers the count-up of half a second and leaves time for the scale to settle.
    while (f.Now() - made < 1.0) {
        f.game.Tick();
        const int value = std::stoi(slot._requirementCountText->text);
        shown.push_back(value);
        // Keeps only the first frame that shows 7.
        if (value == 7 && sevenAt < 0) sevenAt = f.Now();
        largest = std::max(largest, slot.transform().localScale().x);
    }
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 7);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 7);
    // Rounding to the nearest number would show 7 from 6.5 on, before the end; the text must
    // therefore round down.
    EXPECT_GE(sevenAt - made, 0.5 - 1e-4) << "7 shows only when the count-up ends";
    EXPECT_GT(largest, 1.0f) << "the pop-in overshoots";
    EXPECT_NEAR(slot.transform().localScale().x, 1.0f, 1e-5f);
}

// Replays the random draws of the flights to predict each start point and arrival time, then
// follows the five hats frame by frame.
TEST(SingleRequirementSlot, FlightsStartNearTheirHatsAndEndOnThePicture) {
    StacksOnBoard f({{3, 5}});
    f.OpenBar();
    SingleRequirementSlot& slot = *Goals().RequirementSlots()[0];
    HatGroup& group = f.Put(0, {3, 3, 3, 3, 3});
    const std::vector<SingleHat*> hats = group.HatList();  // bottom to top
    std::vector<engine::Vec3> screen;
    // Taken before the merge, while the hats still rest on the board.
    for (SingleHat* h : hats) screen.push_back(f.engine().mainCamera->WorldToScreenPoint(h->transform().position()));
    const std::vector<HatSprite2D*> images = NextImages(hats.size());
    // A copy of the generator draws the same numbers without moving the real one on. It is taken
    // after the stack is placed and right before the merge, so both start from the same state.
    engine::Random replay = f.engine().random;
    const engine::Vec3 target = slot._requirementHatImageRectTransform->position();

    const double begin = f.Now();
    engine::Task<bool> merge = group.CheckForMerge();
    // Every flight is built at once, from the lowest hat up; each draws dx, dy, then its time.
    std::vector<float> travel;
    for (std::size_t i = 0; i < hats.size(); ++i) {
        SCOPED_TRACE("hat " + std::to_string(i));
        // The order of the three draws must match the slot's own, or every later value would
        // differ. The offsets are whole pixels from -100 to 99, as the upper end is left out.
        const int dx = replay.Range(-100, 100);
        const int dy = replay.Range(-100, 100);
        travel.push_back(replay.Range(0.3f, 0.6f));
        const engine::Vec3 at = images[i]->GetRectTransform()->position();
        EXPECT_FLOAT_EQ(at.x, screen[i].x + static_cast<float>(dx));
        EXPECT_FLOAT_EQ(at.y, screen[i].y + static_cast<float>(dy));
        EXPECT_FLOAT_EQ(at.z, screen[i].z);
        EXPECT_GE(at.x - screen[i].x, -100.0f);
        EXPECT_LT(at.x - screen[i].x, 100.0f);
        // The images wait at scale 0 until their hat leaves.
        EXPECT_EQ(images[i]->GetRectTransform()->localScale(), engine::Vec3(0.0f));
    }

    // The top hat leaves first: hat i at (5 - i) steps of 0.05 s.
    std::vector<double> left(hats.size(), -1.0), arrived(hats.size(), -1.0);
    // The time limit ends the loop if the merge hangs, and the ASSERT after it then reports this.
    while (!merge.done() && f.Now() - begin < 5.0) {
        f.game.Tick();
        const auto& pool = Goals().HatSprite2DPool();
        for (std::size_t i = 0; i < hats.size(); ++i) {
            // A hat has left as soon as it begins to shrink, which is noticed up to a frame or so
            // late.
            if (left[i] < 0 && hats[i]->transform().localScale().x < 1.0f) left[i] = f.Now();
            // An image is back in the pool when its flight is over, and it must still lie on the
            // picture at that moment.
            if (arrived[i] < 0 && std::find(pool.begin(), pool.end(), images[i]) != pool.end()) {
                arrived[i] = f.Now();
                EXPECT_NEAR(glm::length(images[i]->GetRectTransform()->position() - target), 0.0f, 1e-3f) << "hat " << i;
            }
        }
    }
    ASSERT_TRUE(merge.done());
    for (std::size_t i = 0; i < hats.size(); ++i) {
        SCOPED_TRACE("hat " + std::to_string(i));
        // With five hats, the top one (i = 4) starts after 0.05 s and the lowest (i = 0) after
        // 0.25 s.
        const double start = static_cast<double>(hats.size() - i) * 0.05;
        EXPECT_GE(left[i] - begin, start - 1e-4);
        EXPECT_LE(left[i] - begin, start + 2 * StacksOnBoard::kFrame);
        // The travel time is the third number drawn for this hat, so a late starter with a short
        // flight may overtake others.
        EXPECT_NEAR(arrived[i] - begin, start + travel[i], 1.5 * StacksOnBoard::kFrame);
        EXPECT_EQ(hats[i]->transform().localScale(), engine::Vec3(0.0f)) << "shrunk away on the board";
    }
    EXPECT_EQ(slot.GetLevelRequirement().hatCount, 0);
}

// Five hats fly to a goal of 3, so the fourth and fifth arrive after it is met and must change
// neither the count nor the completion.
TEST(SingleRequirementSlot, MoreHatsThanNeededCountDownToZeroAndCompleteOnce) {
    StacksOnBoard f({{3, 3}});
    f.OpenBar();
    SingleRequirementSlot& slot = *Goals().RequirementSlots()[0];
    EventTimes<> completed(f.engine(), f.game.content().levelEventSo.OnLevelCompleted);
    HatGroup& group = f.Put(0, {1, 3, 3, 3, 3, 3});
    // Leaves out the 1 at the bottom, which is not part of the run and does not fly.
    const std::vector<SingleHat*> run(group.HatList().begin() + 1, group.HatList().end());
    const std::vector<HatSprite2D*> images = NextImages(run.size());
    engine::RectTransform& picture = *slot._requirementHatImageRectTransform;
    // The scale at rest, noted before the first punch, as the measure for the swelling and for the
    // return to it.
    const engine::Vec3 rest = picture.localScale();
    f.ClearRecordings();

    engine::Task<bool> merge = group.CheckForMerge();
    double lastArrival = -1.0;
    float largest = 0.0f;
    int seen = 0;
    while (!merge.done() && f.Now() < 60.0) {
        f.game.Tick();
        const int arrived = Arrived(images);
        // Moves on with each new arrival, so after the loop it holds the time of the last one,
        // from which the pause is measured.
        if (arrived > seen) lastArrival = f.Now();
        seen = arrived;
        SCOPED_TRACE(std::to_string(arrived) + " arrived");
        // Each arrival lowers the count, which stops at 0; the tick replaces the count there.
        const int needed = std::max(0, 3 - arrived);
        EXPECT_EQ(slot.GetLevelRequirement().hatCount, needed);
        EXPECT_EQ(slot._requirementCountText->text, std::to_string(needed));
        EXPECT_EQ(slot._requirementCountText->gameObject().activeSelf(), arrived < 3);
        EXPECT_EQ(slot._requirementCompletedTick->activeSelf(), arrived >= 3);
        int chimes = 0;
        // The chime plays with the third arrival and must not be repeated by the two after it.
        for (const auto& play : f.Sounds().plays()) chimes += play.clip == "chime";
        EXPECT_EQ(chimes, arrived >= 3 ? 1 : 0);
        EXPECT_EQ(completed.count(), arrived >= 3 ? 1 : 0);
        // Measured only from the first arrival on, when the punches begin.
        if (arrived > 0) largest = std::max(largest, picture.localScale().x);
        // Hats go back to the pool only after the last arrival and a pause.
        if (arrived < 5) {
            EXPECT_FALSE(f.InHatPool(run[0]));
        }
    }
    ASSERT_TRUE(merge.done());
    EXPECT_EQ(seen, 5) << "every hat flies in";
    // The merge ends 0.15 seconds after the last arrival, and by then the whole run has to be in
    // the hat pool and inactive.
    EXPECT_NEAR(f.Now() - lastArrival, 0.15, 1.5 * StacksOnBoard::kFrame);
    for (SingleHat* hat : run) {
        EXPECT_TRUE(f.InHatPool(hat));
        EXPECT_FALSE(hat->gameObject().activeSelf());
    }
    EXPECT_EQ(Goals().CompletedRequirementSlots().size(), 1u);

    // Each arrival punches the picture; a new punch completes the last, so it settles at rest.
    EXPECT_GT(largest, rest.x + 0.05f);
    // Thirty frames let the last punch run out. If punches added up, the picture would end larger
    // than at rest.
    f.game.Tick(30);
    EXPECT_NEAR(glm::length(picture.localScale() - rest), 0.0f, 1e-5f);
    EXPECT_EQ(slot._requirementCompletedTick->transform().localScale(), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace game
