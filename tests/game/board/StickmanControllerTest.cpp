// StickmanControllerTest.cpp -- when the mannequin's looks become usable, and the palette
// operations that set one material.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/board/BoardFixture.hpp"

namespace game {
namespace {

TEST(StickmanController, LooksAreFilledOneFrameAfterStartUp) {
    testing::BoardFixture f;
    // The board is created directly instead of through Build, because after Build the looks are
    // already ready and the frame in between could not be observed.
    f.board->CreateGridFromData(testing::RectangleLayout(1, 1));
    StickmanController& mannequin = *f.Cell(0).stickmanController;
    f.game.Tick();  // start-up
    EXPECT_FALSE(mannequin.LooksReady());
    // Too early: refused, logged, and the template's look stays.
    mannequin.ChangeColorForSelect(true);
    EXPECT_EQ(f.Renderer(0).materials, f.NormalLook());
    EXPECT_TRUE(f.game.engine.log.Contains("ChangeColorForSelect before the looks are ready"));
    f.game.Tick();
    EXPECT_TRUE(mannequin.LooksReady());
    mannequin.ChangeColorForSelect(true);
    EXPECT_EQ(f.Renderer(0).materials, f.ThreeOf("selected"));
}
TEST(StickmanController, PaletteOperationsSetOnePaletteMaterial) {
    testing::BoardFixture f;
    StickmanMaterialsScriptableObject& palette = f.game.content().stickmanMaterialsScriptableObject;
    palette.stickmanMaterials = {f.Named("ground"), f.Named("cell_base"), f.Named("mannequin_head")};
    // Ids wrap around the palette of three: 4 leaves remainder 1, the second entry, and -1 wraps
    // to index 2, the last one. C++'s own remainder of -1 by 3 would be -1, which is no valid
    // index.
    EXPECT_EQ(palette.GetMaterialWithId(4), f.Named("cell_base"));
    EXPECT_EQ(palette.GetMaterialWithId(-1), f.Named("mannequin_head"));

    GridControllerData layout = testing::RectangleLayout(1, 1);
    layout.allGridDatas[0].gridId = 5;
    f.Build(layout);
    f.Cell(0).stickmanController->SelectAndChangeColorWithId();
    // Id 5 wraps to index 2 in the palette of three. The result is a list of one material, not the
    // same material on three slots as the select and disable looks give.
    EXPECT_EQ(f.Renderer(0).materials, (engine::MaterialSlots{f.Named("mannequin_head")}));
    f.Cell(0).stickmanController->ChangeColorRandom();
    ASSERT_EQ(f.Renderer(0).materials.size(), 1u);
    // The choice is random, so the test can ask only that the material comes from the palette.
    EXPECT_NE(std::find(palette.stickmanMaterials.begin(), palette.stickmanMaterials.end(), f.Renderer(0).materials[0]),
              palette.stickmanMaterials.end());
    // An empty palette has no index to wrap to, and the lookup answers null.
    palette.stickmanMaterials.clear();
    EXPECT_EQ(palette.GetMaterialWithId(3), nullptr);
}

}  // namespace
}  // namespace game
