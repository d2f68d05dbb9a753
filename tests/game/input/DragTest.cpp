// DragTest.cpp -- pressing, dragging and letting go of tray groups through the real pointer,
// camera and ray casts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Layers.hpp"
#include "game/board/IPlaceable.hpp"
#include "game/input/DragHandler.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game {
namespace {

using engine::HapticPreset;
using engine::Vec3;
using testing::PlayFixture;

// The haptics list keeps growing during a test, so callers compare a count taken before an action
// with one taken after it.
int Count(const std::vector<HapticPreset>& v, HapticPreset p) { return static_cast<int>(std::count(v.begin(), v.end(), p)); }

TEST(Drag, APressLiftsTheGroupWithARigidPulseAndItsHatsLandOnIt) {
    PlayFixture f;
    HatGroup& group = *f.slot(0).ActiveHatGroup();
    // Pulses from set-up may already be in the list, so the new ones are read from this index on.
    const std::size_t before = f.haptics().size();
    // There is no release in this script, so the group is still in the hand for all the checks
    // below.
    f.pointer.PressWorld(f.camera(), f.SlotPoint(0)).Hold(2);
    f.RunPointer();

    EXPECT_EQ(group.transform().parent(), nullptr) << "lifted to the scene root";
    EXPECT_NEAR(group.transform().position().y, 3.35f, 1e-4f) << "follows the pointer at drag height";
    ASSERT_GE(f.haptics().size(), before + 2);
    EXPECT_EQ(f.haptics()[before], HapticPreset::RigidImpact);
    EXPECT_EQ(f.haptics()[before + 1], HapticPreset::SoftImpact) << "the landing starts";

    // Gives the hats time to finish landing; their resting places can only be checked after that.
    f.game.Tick(60);
    for (std::size_t i = 0; i < group.HatList().size(); ++i) {
        const Vec3 local = group.HatList()[i]->transform().localPosition();
        // Hats stack 0.35 apart from the base up: the third one, index 2, rests at 0.70.
        EXPECT_NEAR(local.y, 0.35f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(local.z, 0.0f, 1e-4f) << "no depth offset in the hand";
    }
    EXPECT_EQ(&f.slot(0), group.GetActiveSlot()) << "the slot keeps its group during the drag";
    EXPECT_FALSE(f.slot(0).IsEmpty());
}

TEST(Drag, NothingIsTakenBeforeTheLevelStarts) {
    PlayFixture f(false);
    HatGroup& group = *f.slot(0).ActiveHatGroup();
    // This is a full drag onto an empty cell, one that would place the group in a started level,
    // so only the closed input can explain that nothing moves.
    f.Drag(f.SlotPoint(0), {f.CellPoint(0, 0)});
    EXPECT_EQ(group.transform().parent(), &f.slot(0).transform());
    EXPECT_TRUE(f.cell(0, 0).IsEmpty());
}

// A drop target on the "Grid" layer that writes down every call it gets.
struct SpyPlaceable : engine::Component, IPlaceable {
    // Borrowed from the test and has to be set before the first call, since Note uses it
    // unchecked. Both spies share one journal, which is what makes the order of calls across two
    // targets visible.
    std::vector<std::string>* journal = nullptr;
    void OnEnterGrid() override { Note("enter"); }
    void OnExitGrid() override { Note("exit"); }
    void OnStayGrid() override { Note("stay"); }
    void OnPlace(HatGroup*) override { Note("place"); }
    // Always free, so the calls a spy gets depend only on where the pointer is.
    bool IsAvailable() const override { return true; }
    void Note(const char* what) { journal->push_back(gameObject().name() + " " + what); }
};

TEST(Drag, MovingOverTwoTargetsAndOffGivesEnterStayAndExitInOrder) {
    PlayFixture f;
    std::vector<std::string> journal;
    for (const auto& [name, x] : {std::pair{"A", -7.0f}, std::pair{"B", -9.0f}}) {
        auto& obj = f.engine().scene().CreateObject(name);
        obj.SetLayer(engine::Layers::Grid);
        obj.transform().SetPosition({x, 0.0f, 0.5f});
        auto& box = obj.AddComponent<engine::BoxCollider>();
        // At 1.4 wide, A covers x from -7.7 to -6.3 and B from -9.7 to -8.3. The gap of 0.6
        // between them keeps the pointer from being over both at once.
        box.size = {1.4f, 1.0f, 1.4f};
        obj.AddComponent<SpyPlaceable>().journal = &journal;
    }
    HatGroup& group = *f.slot(0).ActiveHatGroup();
    // The move to B takes a single step, so the pointer jumps the gap and never rests between the
    // targets. That makes the handler deal with leaving A and entering B back to back, and the
    // exit has to come first. The last move ends clear of both boxes.
    f.pointer.PressWorld(f.camera(), f.SlotPoint(0))
        .MoveToWorld(f.camera(), {-7.0f, 0.0f, 0.5f}, 6)
        .Hold(2)
        .MoveToWorld(f.camera(), {-9.0f, 0.0f, 0.5f}, 1)
        .Hold(1)
        .MoveToWorld(f.camera(), {-11.5f, 0.0f, -3.0f}, 1)
        .Hold(1);
    f.RunPointer();

    // Compress runs of "stay" so the order reads plainly; count them separately.
    std::vector<std::string> order;
    int staysOnA = 0, staysOnB = 0;
    for (const std::string& e : journal) {
        if (e == "A stay") ++staysOnA;
        if (e == "B stay") ++staysOnB;
        // Only equal neighbours are merged: enter, stay, stay, exit becomes enter, stay, exit. A
        // second enter or a stay after the exit would still show up as an extra entry.
        if (order.empty() || order.back() != e) order.push_back(e);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A enter", "A stay", "A exit", "B enter", "B stay", "B exit"}));
    // These are lower bounds taken from the holds, two steps on A and one on B; the moves that
    // arrive there may add stays of their own.
    EXPECT_GE(staysOnA, 2);
    EXPECT_GE(staysOnB, 1);
    f.pointer.Release();
    f.RunPointer();
    EXPECT_EQ(group.transform().parent(), &f.slot(0).transform()) << "let go over nothing: back to its slot";
}

TEST(Drag, LetGoOverNoFreeCellTheGroupFliesBackLockedUntilItsHatsAreHome) {
    PlayFixture f;
    HatGroup& group = *f.slot(1).ActiveHatGroup();
    // Taken as a copy, so the comparison at the end sees any group the tray handed out in the
    // meantime.
    const std::vector<HatGroup*> waitingBefore = f.tray().WaitingHatGroups();
    f.Drag(f.SlotPoint(1), {Vec3(4.0f, 0.0f, -6.5f)});  // off the board, in front of the tray

    EXPECT_EQ(group.transform().parent(), &f.slot(1).transform());
    // The group and its hats return separately: the group snaps to its slot at once, while the
    // hats are still travelling and keep it locked.
    EXPECT_NEAR(glm::length(group.transform().localPosition()), 0.0f, 1e-5f) << "the base is back at once";
    EXPECT_TRUE(group.IsLocked()) << "locked while its hats fly home";
    f.Settle();
    EXPECT_FALSE(group.IsLocked());
    for (std::size_t i = 0; i < group.HatList().size(); ++i)
        EXPECT_NEAR(group.HatList()[i]->transform().localPosition().y, 0.35f * static_cast<float>(i), 1e-4f);
    EXPECT_EQ(f.slot(1).ActiveHatGroup(), &group) << "the slot never emptied";
    EXPECT_EQ(f.tray().WaitingHatGroups(), waitingBefore) << "no refill";
}

TEST(Drag, ALockedGroupIsNotLiftedButStillFollowsThePointer) {
    PlayFixture f;
    HatGroup& group = *f.slot(2).ActiveHatGroup();
    // Locked before the press, so the handler meets the lock at the moment it would lift the
    // group.
    group.SetLockStatus(true);
    const int rigidBefore = Count(f.haptics(), HapticPreset::RigidImpact);
    // The button stays down, because letting go would end the following that is checked below.
    f.pointer.PressWorld(f.camera(), f.SlotPoint(2)).MoveToWorld(f.camera(), {5.0f, 0.0f, -6.5f}, 4);
    f.RunPointer();
    EXPECT_EQ(Count(f.haptics(), HapticPreset::RigidImpact), rigidBefore) << "no pulse for a locked group";
    EXPECT_EQ(group.transform().parent(), &f.slot(2).transform()) << "not lifted out of its slot";
    EXPECT_NEAR(group.transform().position().x, 5.0f, 0.05f) << "it follows the pointer";
    EXPECT_NEAR(group.transform().position().y, 3.35f, 1e-4f);
}

TEST(Drag, ADropOnAFreeCellPlacesTheGroupOnItsMannequin) {
    PlayFixture f;
    HatGroup& group = *f.slot(0).ActiveHatGroup();
    SingleGrid& target = f.cell(1, 0);
    f.Drag(f.SlotPoint(0), {f.CellPoint(1, 0)});
    // The cell owns the group as soon as it is dropped, before the hats have landed, so these
    // checks come before Settle.
    EXPECT_EQ(target.PlacedHatGroup(), &group);
    EXPECT_EQ(group.CurrentGrid(), &target);
    EXPECT_TRUE(target.IsLocked()) << "locked while the hats land";
    f.Settle();
    EXPECT_FALSE(target.IsLocked());
    EXPECT_EQ(group.transform().parent(), target.stickmanController->GetHatParentTransform());
    for (std::size_t i = 0; i < group.HatList().size(); ++i) {
        const Vec3 local = group.HatList()[i]->transform().localPosition();
        EXPECT_NEAR(local.y, 0.35f * static_cast<float>(i), 1e-4f);
        // The third hat, index 2, sits at y 0.70 and z -0.166; in the hand its z would be 0.
        EXPECT_NEAR(local.z, -0.083f * static_cast<float>(i), 1e-4f) << "stacks on a cell use the depth offset";
    }
    EXPECT_TRUE(f.slot(0).IsEmpty()) << "the slot lets go once the placement has finished";

    // A group on a cell ignores presses.
    const int rigidBefore = Count(f.haptics(), HapticPreset::RigidImpact);
    // The press is aimed 1.6 above the cell's origin, at the stack and not at the floor. If the
    // group could be lifted, this drag would add a rigid pulse and carry it off to cell (0,0).
    f.Drag(target.transform().position() + Vec3(0, 1.6f, 0), {f.CellPoint(0, 0)});
    EXPECT_EQ(Count(f.haptics(), HapticPreset::RigidImpact), rigidBefore);
    EXPECT_EQ(target.PlacedHatGroup(), &group);
}

}  // namespace
}  // namespace game
