// BoardFramingTest.cpp -- every shipped board fits between the goal bar and the tray, with the
// tray in front of it, and a board that already fits leaves the camera where the scene put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/presentation/BoardFraming.hpp"
#include "game/tray/SlotController.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

TEST(BoardFraming, EveryShippedBoardFitsWithTheTrayInFrontOfIt) {
    const std::size_t levels = testing::GameHarness().content().levelDatas.size();
    for (std::size_t i = 0; i < levels; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        testing::GameHarness game;
        game.engine.prefs.SetInt("Level", static_cast<int>(i));
        game.engine.prefs.SetInt("DragDropTutorial", 1);
        game.Load();
        const engine::Vec3 before = engine::Camera::main(game.engine)->transform().position();
        game.Tick(3);
        const BoardFraming& framing = *game.Find<BoardFraming>();
        EXPECT_TRUE(framing.BoardFits());

        float front = 1e9f;
        for (const SingleGrid* cell : game.Find<GridController>()->AllGridsList())
            front = std::min(front, cell->transform().position().z);
        EXPECT_LE(game.Find<SlotController>()->transform().position().z, front - framing.trayGap + 1e-4f);
        if (i == 0) {
            const engine::Vec3 after = engine::Camera::main(game.engine)->transform().position();
            EXPECT_EQ(after, before) << "the first board fits as the scene frames it";
        }
    }
}

}  // namespace
}  // namespace game
