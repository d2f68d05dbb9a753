// BoardFramingTest.cpp -- every shipped board, at a portrait phone, a tall phone and a landscape
// window: the board is framed large and whole between the goal bar and the tray, the tray sits
// close under it, its bounds are the camera's own, and a window that changes shape is framed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/presentation/BoardFraming.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "tests/support/GameHarness.hpp"

namespace game {
namespace {

struct ScreenCase {
    int width, height;
    bool portrait;
};
constexpr ScreenCase kScreens[] = {{1080, 1920, true}, {720, 1600, true}, {1600, 900, false}};

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

TEST(BoardFraming, EveryShippedBoardIsFramedLargeAndWholeAtEveryScreenShape) {
    const std::size_t levels = testing::GameHarness().content().levelDatas.size();
    for (const ScreenCase& screen : kScreens)
        for (std::size_t i = 0; i < levels; ++i) {
            SCOPED_TRACE("level " + std::to_string(i + 1) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            testing::GameHarness game;
            game.engine.screen = {screen.width, screen.height, 0.0f};
            game.engine.prefs.SetInt("Level", static_cast<int>(i));
            game.engine.prefs.SetInt("DragDropTutorial", 1);
            game.Load();
            game.Tick(3);
            const BoardFraming& framing = *game.Find<BoardFraming>();
            const engine::Rect area = framing.PlayArea();
            const engine::Rect block = framing.BlockBounds();
            const engine::Rect tiles = framing.BoardBounds();
            EXPECT_TRUE(Inside(block, area)) << "board, threshold stacks and tray stay between the caption strip and the goal bar";
            const float fill = tiles.width / static_cast<float>(screen.width);
            EXPECT_LE(fill, 0.9f) << "margins are left at the sides";
            if (screen.portrait) {
                // Full width, unless the board is so deep that the height is what stops it.
                const bool heightBound = block.height >= area.height * 0.98f;
                EXPECT_TRUE(fill >= 0.85f || heightBound) << "the board fills " << fill << " of the width";
            } else {
                EXPECT_GE(block.height, area.height * 0.98f) << "a landscape window gives the board its whole height";
            }

            // The tray's row stands in front of the board and close under it on the screen.
            const engine::Camera& camera = *engine::Camera::main(game.engine);
            float trayTop = 0.0f;
            for (const SingleSlot* slot : game.Find<SlotController>()->_slotList) {
                const engine::Vec3 p = camera.WorldToScreenPoint(slot->transform().position() + engine::Vec3(0, 0, framing.padRadius));
                trayTop = std::max(trayTop, p.y);
            }
            EXPECT_LT(trayTop, tiles.y) << "the tray is under the board";
            // Closer than a row of cells: the pitch of two rows where the board meets the tray.
            const SingleGrid* front = game.Find<GridController>()->AllGridsList().front();
            for (const SingleGrid* cell : game.Find<GridController>()->AllGridsList())
                if (cell->transform().position().z < front->transform().position().z) front = cell;
            const engine::Vec3 c = front->transform().position();
            const float row = camera.WorldToScreenPoint(c).y - camera.WorldToScreenPoint(c - engine::Vec3(0, 0, 1.6f)).y;
            EXPECT_LT(tiles.y - trayTop, row) << "and closer to it than a row of cells";

            // The framing's own projection of the tiles' corners lands them where the camera
            // does, to the last bit.
            engine::Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
            for (const SingleGrid* cell : game.Find<GridController>()->AllGridsList()) {
                const engine::Vec3 p = cell->transform().position();
                for (float dx : {-framing.cellHalfWidth, framing.cellHalfWidth})
                    for (float dz : {-framing.cellHalfWidth, framing.cellHalfWidth})
                        for (float y : {0.0f, 0.2f}) {
                            const engine::Vec3 s = camera.WorldToScreenPoint({p.x + dx, y, p.z + dz});
                            lo = glm::min(lo, engine::Vec2(s));
                            hi = glm::max(hi, engine::Vec2(s));
                        }
            }
            EXPECT_EQ(tiles.x, lo.x);
            EXPECT_EQ(tiles.y, lo.y);
            EXPECT_EQ(tiles.width, hi.x - lo.x);
            EXPECT_EQ(tiles.height, hi.y - lo.y);
        }
}

TEST(BoardFraming, AWindowThatChangesShapeIsFramedAgain) {
    testing::GameHarness game;
    game.engine.screen = {1080, 1920, 0.0f};
    game.engine.prefs.SetInt("DragDropTutorial", 1);
    game.Load();
    game.Tick(3);
    const BoardFraming& framing = *game.Find<BoardFraming>();
    game.engine.screen = {1600, 900, 0.0f};
    game.Tick();
    EXPECT_TRUE(Inside(framing.BlockBounds(), framing.PlayArea())) << "the landscape screen is framed anew";
    EXPECT_GE(framing.BlockBounds().height, framing.PlayArea().height * 0.98f);
}

}  // namespace
}  // namespace game
