// SingleGridTest.cpp -- a cell's availability, its lock with and without the disabled look,
// the drop-target hooks and the mannequin's three looks on all three material slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/HatEventSo.hpp"
#include "tests/game/PlayFixture.hpp"
#include "tests/game/board/BoardFixture.hpp"

namespace game {
namespace {

using Materials = engine::MaterialSlots;

// The cell only carries the group it is given; a stand-in address is enough here.
HatGroup* StandInGroup() {
    // Static storage gives the same non-null address on each call, and it outlives the cell that
    // holds it. No HatGroup is constructed there, so a case must not make the cell read or call
    // into its group. Tests that need a working group take one from PlayFixture, as the placement
    // tests further down do.
    alignas(std::max_align_t) static unsigned char storage[64];
    return reinterpret_cast<HatGroup*>(storage);
}

// One sequence of calls on a fresh one-cell board. The steps receive both the cell and its
// mannequin, so a case can set the look directly or through the cell's lock and drop-target
// methods.
struct LookCase {
    const char* name;
    std::function<void(SingleGrid&, StickmanController&)> steps;
    const char* expected;  // "normal", or the material shown on all three slots
};

// The cases fix the rule that looks do not stack: the last call that touches the look decides.
// Disable on followed by select off gives "normal", not "disabled", because switching either look
// off restores the template's materials. A lock without the disabled look leaves the materials as
// they were, so a plain cell stays normal and a selected one stays selected.
const LookCase kLookCases[] = {
    {"select on", [](SingleGrid&, StickmanController& m) { m.ChangeColorForSelect(true); }, "selected"},
    {"select on, off", [](SingleGrid&, StickmanController& m) { m.ChangeColorForSelect(true); m.ChangeColorForSelect(false); }, "normal"},
    {"disable on", [](SingleGrid&, StickmanController& m) { m.ChangeColorForDisable(true); }, "disabled"},
    {"disable on, off", [](SingleGrid&, StickmanController& m) { m.ChangeColorForDisable(true); m.ChangeColorForDisable(false); }, "normal"},
    {"disable on, select off", [](SingleGrid&, StickmanController& m) { m.ChangeColorForDisable(true); m.ChangeColorForSelect(false); }, "normal"},
    {"select on, disable on", [](SingleGrid&, StickmanController& m) { m.ChangeColorForSelect(true); m.ChangeColorForDisable(true); }, "disabled"},
    {"lock, disabled look", [](SingleGrid& g, StickmanController&) { g.SetGridLock(true, true); }, "disabled"},
    {"lock and unlock, disabled look", [](SingleGrid& g, StickmanController&) { g.SetGridLock(true, true); g.SetGridLock(false, true); }, "normal"},
    {"lock without look", [](SingleGrid& g, StickmanController&) { g.SetGridLock(true, false); }, "normal"},
    {"selected, then lock without look", [](SingleGrid& g, StickmanController&) { g.OnEnterGrid(); g.SetGridLock(true, false); }, "selected"},
    {"enter an empty cell", [](SingleGrid& g, StickmanController&) { g.OnEnterGrid(); }, "selected"},
    {"enter an occupied cell", [](SingleGrid& g, StickmanController&) { g.SetPlacedHatGroup(StandInGroup()); g.OnEnterGrid(); }, "normal"},
    {"exit an occupied, selected cell", [](SingleGrid& g, StickmanController&) { g.OnEnterGrid(); g.SetPlacedHatGroup(StandInGroup()); g.OnExitGrid(); }, "normal"},
    {"disabled, then exit", [](SingleGrid& g, StickmanController&) { g.SetGridLock(true, true); g.OnExitGrid(); }, "normal"},
    {"stay changes nothing", [](SingleGrid& g, StickmanController&) { g.OnEnterGrid(); g.OnStayGrid(); }, "selected"},
};

TEST(SingleGrid, LooksAfterEachSequence) {
    for (const LookCase& c : kLookCases) {
        SCOPED_TRACE(c.name);
        // A new board for each case keeps the look left by one sequence from leaking into the
        // next.
        testing::BoardFixture f;
        f.Build(testing::RectangleLayout(1, 1));
        SingleGrid& cell = f.Cell(0);
        // A colour change made before the looks are ready is refused and leaves the normal
        // materials. Without this check, the cases that expect "normal" could pass although their
        // steps did nothing.
        ASSERT_TRUE(cell.stickmanController->LooksReady());
        c.steps(cell, *cell.stickmanController);
        const std::string expected = c.expected;
        // "normal" is no material name but stands for the template's own set, whose slots may
        // differ. Other values name one material that must fill all three slots.
        const Materials want = expected == "normal" ? f.NormalLook() : f.ThreeOf(c.expected);
        EXPECT_EQ(f.Renderer(0).materials, want);
    }
}

TEST(SingleGrid, AvailableOnlyWhenEmptyAndUnlocked) {
    testing::BoardFixture f;
    f.Build(testing::RectangleLayout(1, 1));
    SingleGrid& cell = f.Cell(0);
    EXPECT_TRUE(cell.IsAvailable());
    cell.SetGridLock(true, true);
    EXPECT_FALSE(cell.IsAvailable());
    cell.SetGridLock(false, true);
    EXPECT_TRUE(cell.IsAvailable());
    // Availability follows the lock itself, not its look, so a lock that leaves the mannequin
    // unchanged blocks the cell as well.
    cell.SetGridLock(true, false);
    EXPECT_FALSE(cell.IsAvailable());
    EXPECT_TRUE(cell.IsEmpty()) << "a locked empty cell still counts as empty";
    // The lock is released first, so the refusal that follows can come only from the placed group.
    cell.SetGridLock(false, false);
    cell.SetPlacedHatGroup(StandInGroup());
    EXPECT_FALSE(cell.IsAvailable());
}

// Records the arguments of each announcement and how long the placing list was at that moment,
// which cannot be seen once the event is over. The channel must be set before the event is raised,
// since the handler reads through it without a null check.
struct PlacedRecorder {
    std::vector<std::pair<HatGroup*, SingleGrid*>> placed;
    // Starts at a value other than the expected 0, so a handler that did not run cannot look like
    // success.
    std::size_t placingAtRaise = 99;
    const HatEventSo* channel = nullptr;
    void HatEventSo_OnHatGroupPlaced(HatGroup* group, SingleGrid* grid) {
        placed.emplace_back(group, grid);
        placingAtRaise = channel->placingHatGroups.size();
    }
};

TEST(SingleGrid, APlacementLandsTheGroupAndAnnouncesItOnceUnlocked) {
    testing::PlayFixture f;
    SingleGrid& cell = f.cell(0, 0);
    HatGroup& group = *f.slot(0).ActiveHatGroup();
    HatEventSo& hats = f.game.content().hatEventSo;
    PlacedRecorder recorder;
    recorder.channel = &hats;
    hats.OnHatGroupPlaced.Subscribe(&recorder, &PlacedRecorder::HatEventSo_OnHatGroupPlaced);

    // A copy taken before the highlight, to compare with the materials after the drop.
    const auto normal = cell.stickmanController->stickmanMeshRenderer->materials;
    cell.OnEnterGrid();
    // The drop takes effect at once on both sides: cell and group refer to each other and both are
    // locked. The announcement and the unlocking wait for the landing, so the checks before Settle
    // and those after it describe two different states.
    cell.OnPlace(&group);
    EXPECT_EQ(cell.PlacedHatGroup(), &group);
    EXPECT_EQ(group.CurrentGrid(), &cell);
    EXPECT_FALSE(cell.IsAvailable());
    EXPECT_TRUE(cell.IsLocked());
    EXPECT_TRUE(group.IsLocked());
    EXPECT_EQ(cell.stickmanController->stickmanMeshRenderer->materials, normal) << "the highlight is dropped";
    EXPECT_EQ(hats.placingHatGroups, std::vector<HatGroup*>{&group}) << "listed while its hats fly";
    EXPECT_TRUE(recorder.placed.empty()) << "announced only when the hats have landed";

    f.Settle();
    ASSERT_EQ(recorder.placed.size(), 1u);
    EXPECT_EQ(recorder.placed[0], std::make_pair(&group, &cell));
    EXPECT_EQ(recorder.placingAtRaise, 0u) << "the group leaves placingHatGroups before the event";
    EXPECT_FALSE(cell.IsLocked());
    EXPECT_FALSE(group.IsLocked());
    // The recorder is declared after the fixture and is destroyed before it. Unsubscribing keeps
    // the event from holding the address of a dead recorder while the game is torn down.
    hats.OnHatGroupPlaced.Unsubscribe(&recorder, &PlacedRecorder::HatEventSo_OnHatGroupPlaced);
}

TEST(SingleGrid, AReloadDuringALandingLeavesNoGroupListedAsPlacing) {
    testing::PlayFixture f;
    HatGroup& group = *f.slot(1).ActiveHatGroup();
    f.cell(1, 0).OnPlace(&group);
    ASSERT_EQ(f.game.content().hatEventSo.placingHatGroups.size(), 1u);
    // There is no Settle before the reload, so the group is still listed as placing, as the check
    // above confirms. The list belongs to the content's event object, and an entry left in it
    // would name a group from the play before the reload.
    f.game.RequestReload();
    f.game.Tick();
    EXPECT_TRUE(f.game.content().hatEventSo.placingHatGroups.empty());
}

}  // namespace
}  // namespace game
