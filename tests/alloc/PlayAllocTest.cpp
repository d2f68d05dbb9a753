// PlayAllocTest.cpp -- a level played through the real pointer allocates nothing in any frame:
// drags, placements, transfers, merges into the goal bar and into smoke; only the frames that
// reload the scene and build its board may allocate, and those within a bound.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "engine/input/ScriptedPointer.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/input/DragHandler.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

using testing::GameHarness;

// The scene reload, from the request until the new level takes input: the scene is built, the
// board generated, the tray filled and the goal bar opened. About 380 today (1,230 while every
// hat model copied its material list and every subscription copied its channel's list, 6,300
// before the pools). What remains is mostly the pools' fifty hats and twenty-five groups, whose
// lists of models, children and stacked hats are made afresh with each scene, then the scene's
// own build and the board's cells.
constexpr std::size_t kReloadBound = 500;

struct Move {
    int slot;
    engine::Vec2i cell;
};

// Level 1's board (3 x 2) with a tray that sets up, in turn: a transfer of two hats that makes
// five of level 1 (into the goal bar), then a transfer that makes five of level 3 (no goal: it
// vanishes in smoke). The second goal keeps the level open.
void StageLevel(GameHarness& game) {
    game.engine.prefs.SetInt(PlayerPrefsManager::DragDropTutorialKey, 1);
    LevelDataSo& level = *game.content().levels.at("level_01");
    auto run = [](int lvl, int count) { return HatGroupProperties{{HatLevel{lvl, count}}}; };
    level.hatGroupPropertiesList = {run(1, 3), run(1, 2), run(3, 3), run(3, 2), run(2, 1), run(2, 1)};
    level.levelRequirementsList = {LevelRequirement{1, 5}, LevelRequirement{2, 20}};
}

const std::vector<Move> kMoves = {{0, {0, 0}}, {1, {1, 0}}, {2, {2, 1}}, {0, {2, 0}}};

// Ticks the game, keeping how many allocations each frame made.
class FrameCounts {
public:
    explicit FrameCounts(GameHarness& game) : _game(game) { _counts.reserve(20000); }

    void Tick() {
        const alloc::Scope scope;
        _game.Tick();
        _counts.push_back(scope.Made());
    }
    // Frames from `from` on that allocated, as "frame: count" lines.
    std::string Allocating(std::size_t from) const {
        std::string out;
        for (std::size_t i = from; i < _counts.size(); ++i)
            if (_counts[i] != 0) out += "frame " + std::to_string(i) + ": " + std::to_string(_counts[i]) + "\n";
        return out;
    }
    std::size_t Sum(std::size_t from) const {
        std::size_t sum = 0;
        for (std::size_t i = from; i < _counts.size(); ++i) sum += _counts[i];
        return sum;
    }
    std::size_t Frames() const { return _counts.size(); }

private:
    GameHarness& _game;
    std::vector<std::size_t> _counts;
};

struct PlayedLevel {
    GameHarness game;
    engine::ScriptedPointer& pointer = engine::ScriptedPointer::Install(game.engine.input);
    FrameCounts frames{game};

    template <class T>
    T& Find() {
        T* found = game.Find<T>();
        if (!found) throw std::runtime_error("the scene has no such component");
        return *found;
    }
    bool TickUntil(bool (PlayedLevel::*done)(), int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !(this->*done)(); ++i) frames.Tick();
        return (this->*done)();
    }
    bool Playable() {
        const DragHandler* drag = game.Find<DragHandler>();
        return drag && drag->CanClick() && AtRest();
    }
    bool AtRest() {
        const GridController* board = game.Find<GridController>();
        return board && !board->IsResolving() && game.engine.tweens.ActiveCount() == 0;
    }
    bool BoardBuilt() {
        const GridController* board = game.Find<GridController>();
        return board && !board->AllGridsList().empty();
    }

    void Play(const Move& m) {
        SlotController& tray = Find<SlotController>();
        SingleGrid* target = nullptr;
        for (SingleGrid* g : Find<GridController>().AllGridsList())
            if (g->GetGridPosition() == m.cell) target = g;
        ASSERT_NE(target, nullptr);
        const engine::Camera& camera = *engine::Camera::main(game.engine);
        engine::Vec3 ground = target->transform().position();
        ground.y = 0.0f;
        const SingleSlot& slot = *tray._slotList.at(static_cast<std::size_t>(m.slot));
        ASSERT_FALSE(slot.IsEmpty());
        pointer.PressWorld(camera, slot.transform().position() + engine::Vec3(0, 0.3f, 0))
            .MoveToWorld(camera, ground, 8)
            .Hold(1)
            .Release();
        while (!pointer.idle()) frames.Tick();
        ASSERT_TRUE(TickUntil(&PlayedLevel::AtRest));
    }
    // Goals still asked for, by level.
    int Needed(int level) {
        for (const SingleRequirementSlot* s : Find<RequirementController>().RequirementSlots())
            if (s->GetLevelRequirement().hatLevel == level) return s->GetLevelRequirement().hatCount;
        return -1;
    }
};

TEST(PlayAllocations, AFrameOfPlayAllocatesNothingAndAReloadStaysWithinItsBound) {
    PlayedLevel f;
    StageLevel(f.game);
    f.game.Load();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first scene" : "reloaded scene");
        ASSERT_TRUE(f.TickUntil(&PlayedLevel::Playable));
        const std::size_t playFrom = f.frames.Frames();
        for (const Move& m : kMoves) {
            f.Play(m);
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Both merges happened: the goal of level 1 is met, nothing of level 3 is left.
        EXPECT_EQ(f.Needed(1), 0);
        for (SingleGrid* g : f.Find<GridController>().AllGridsList())
            EXPECT_TRUE(g->IsEmpty() || g->PlacedHatGroup()->HatList().back()->Level() != 3);
        for (int i = 0; i < 120; ++i) f.frames.Tick();  // at rest, with the goal bar idle
        EXPECT_EQ(f.frames.Allocating(playFrom), "") << "frames of play that allocated";

        if (round == 0) {
            f.game.RequestReload();
            const std::size_t reloadFrom = f.frames.Frames();
            f.frames.Tick();  // the old scene goes at the end of this frame
            ASSERT_TRUE(f.TickUntil(&PlayedLevel::Playable));
            EXPECT_LE(f.frames.Sum(reloadFrom), kReloadBound) << "allocations of the reload";
            ::testing::Test::RecordProperty("reload_allocations", std::to_string(f.frames.Sum(reloadFrom)));
            EXPECT_GT(f.frames.Sum(reloadFrom), 0u) << "the scene really was built again";
        }
    }
}

}  // namespace
}  // namespace game
