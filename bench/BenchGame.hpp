// BenchGame.hpp -- the game scene on a chosen board for benchmarks: shipped content, the
// tutorial done, a fixed seed, moves played through the real pointer, camera and ray casts.
// The boards: the smallest and the largest shipped layout, and a 10 x 10 rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/input/ScriptedPointer.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/input/DragHandler.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "tests/support/ContentFixtures.hpp"
#include "tests/support/GameHarness.hpp"

namespace bench {

enum class Board { Smallest = 0, Largest = 1, TenByTen = 2 };

inline const char* BoardName(Board b) {
    switch (b) {
        case Board::Smallest: return "rect_3x2";
        case Board::Largest: return "cross_5x5";
        case Board::TenByTen: return "10x10";
    }
    return "?";
}

class BenchGame {
public:
    explicit BenchGame(Board board) {
        game.engine.prefs.SetInt(game::PlayerPrefsManager::DragDropTutorialKey, 1);
        game::GameContent& content = game.content();
        game::LevelDataSo& level = *content.levels.at("level_01");
        if (board == Board::TenByTen) {
            // Spaced as the shipped boards are, around the origin.
            game::GridControllerData data = game::testing::RectangleLayout(10, 10, 1.6f);
            for (auto& cell : data.allGridDatas) cell.gridLocalPosition -= engine::Vec3(7.2f, 0.0f, 7.2f);
            level.gridControllerDataSo = &game::testing::AddLayout(content, "bench_10x10", std::move(data));
        } else {
            level.gridControllerDataSo = content.layouts.at(BoardName(board)).get();
        }
        // Goals out of reach, so the level stays open however the moves go.
        level.levelRequirementsList = {game::LevelRequirement{9, 100}};
        game.Load();
        TickUntilPlayable();
    }

    engine::Engine& engine() { return game.engine; }
    // Kept while its scene lives: a search of the scene in every timed frame would be the
    // bench's own cost, not the game's.
    game::GridController* Grid() {
        if (!_grid.alive()) _grid = game.Find<game::GridController>();
        return _grid.get();
    }

    bool Playable() {
        const game::DragHandler* drag = game.Find<game::DragHandler>();
        return drag && drag->CanClick() && AtRest();
    }
    bool AtRest() {
        const game::GridController* board = Grid();
        return board && !board->IsResolving() && game.engine.tweens.ActiveCount() == 0 && pointer.idle();
    }
    void TickUntilPlayable(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !Playable(); ++i) game.Tick();
    }
    // Queues a drag of the first group in the tray onto the first free cell; false when there is
    // none (the board is full or the tray empty).
    bool QueueMove() {
        game::SlotController* tray = game.Find<game::SlotController>();
        game::GridController* board = Grid();
        if (!tray || !board) return false;
        const game::SingleSlot* slot = nullptr;
        for (const game::SingleSlot* s : tray->_slotList)
            if (!s->IsEmpty()) {
                slot = s;
                break;
            }
        game::SingleGrid* cell = nullptr;
        for (game::SingleGrid* g : board->AllGridsList())
            if (g->IsEmpty() && !g->IsLocked()) {
                cell = g;
                break;
            }
        if (!slot || !cell) return false;
        const engine::Camera& camera = *engine::Camera::main(game.engine);
        engine::Vec3 ground = cell->transform().position();
        ground.y = 0.0f;
        pointer.PressWorld(camera, slot->transform().position() + engine::Vec3(0, 0.3f, 0))
            .MoveToWorld(camera, ground, 8)
            .Hold(1)
            .Release();
        return true;
    }
    // Plays moves until the board is full; how many were played.
    int FillBoard(int maxMoves = 400) {
        int played = 0;
        while (played < maxMoves && QueueMove()) {
            ++played;
            for (int i = 0; i < 3000 && !AtRest(); ++i) game.Tick();
        }
        return played;
    }
    // Loads the scene again and runs until the new board takes input.
    void Reload() {
        game.RequestReload();
        game.Tick();
        TickUntilPlayable();
    }

    game::testing::GameHarness game;
    engine::ScriptedPointer& pointer = engine::ScriptedPointer::Install(game.engine.input);

private:
    engine::Ref<game::GridController> _grid;
};

}  // namespace bench
