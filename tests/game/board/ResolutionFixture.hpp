// ResolutionFixture.hpp -- a board of the test's own shape with stacks put straight onto its
// cells, for the board's transfer and merge resolution. The rest of the scene is the real one.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/data/HatGroupProperties.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "tests/game/PlayFixture.hpp"
#include "tests/support/ContentFixtures.hpp"

namespace game::testing {

using LayoutEdit = std::function<void(GridControllerData&)>;

// A row of `cells` cells (x = 0 .. cells-1, y = 0), each next to the one before and after,
// then changed by `edit` (a board built in code, which no loader has checked).
inline std::function<void(GameHarness&)> RowLevel(int cells, std::vector<LevelRequirement> goals, int mergeThreshold,
                                                  LayoutEdit edit = {}) {
    return [cells, goals, mergeThreshold, edit](GameHarness& game) {
        GameContent& c = game.content();
        game.services().remote().Set("stack_count_for_merge", mergeThreshold);
        GridControllerData row = RectangleLayout(cells, 1, 1.6f);
        for (SingleGridData& cell : row.allGridDatas) cell.gridLocalPosition.x -= 0.8f * static_cast<float>(cells - 1);
        if (edit) edit(row);
        GridControllerDataSo& layout = AddLayout(c, "test_row", row);
        auto level = std::make_unique<LevelDataSo>();
        level->gridControllerDataSo = &layout;
        level->levelRequirementsList = goals;
        level->hatProbabilities = {{7, 50, 0, 0}, {8, 50, 0, 0}};
        c.testLevelDataSo = level.get();
        c.isTesting = true;
        c.levels["test_row"] = std::move(level);
    };
}

struct ResolutionFixture : PlayFixture {
    // A goal the tests never reach keeps the level going; merges then vanish on the board.
    explicit ResolutionFixture(int cells, std::vector<LevelRequirement> goals = {{9, 100}}, int mergeThreshold = 5)
        : PlayFixture(true, RowLevel(cells, goals, mergeThreshold)) {}
    ResolutionFixture(int cells, LayoutEdit edit) : PlayFixture(true, RowLevel(cells, {{9, 100}}, 5, std::move(edit))) {}

    // A group from the pool holding `levels`, bottom first.
    static HatGroup& Group(const std::vector<int>& levels) {
        HatGroupProperties description;
        for (int level : levels) description.hatLevels.push_back({level, 1});
        HatGroup& g = ObjectPoolingManager::Instance->GetHatGroup();
        g.gameObject().SetActive(true);
        g.GenerateHatsWithData(description);
        return g;
    }
    // Puts a stack on a cell as if it had landed long ago: no placement, no resolution.
    HatGroup& Put(int x, const std::vector<int>& levels) {
        HatGroup& g = Group(levels);
        SingleGrid& c = cell(x, 0);
        c.SetPlacedHatGroup(&g);
        g.SetCurrentGrid(&c);
        g.transform().SetParent(c.stickmanController->GetHatParentTransform(), false);
        g.transform().SetLocalPosition(engine::Vec3(0.0f));
        g.ReOrderHats();
        return g;
    }
    // Drops a stack on a cell through its placement routine, which starts the resolution.
    HatGroup& Drop(int x, const std::vector<int>& levels) {
        HatGroup& g = Group(levels);
        cell(x, 0).OnPlace(&g);
        return g;
    }
    std::vector<int> StackAt(int x) {
        const HatGroup* g = cell(x, 0).PlacedHatGroup();
        return g ? Levels(*g) : std::vector<int>{};
    }
    void Resolve() {
        game.TickUntil([&] { return !board().IsResolving() && game.content().hatEventSo.placingHatGroups.empty(); }, 3000);
        game.Tick(30);
    }
    std::vector<engine::Vec2i> Coordinates(const std::vector<SingleGrid*>& cells) {
        std::vector<engine::Vec2i> out;
        for (const SingleGrid* g : cells) out.push_back(g->GetGridPosition());
        return out;
    }
};

}  // namespace game::testing
