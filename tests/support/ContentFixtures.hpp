// ContentFixtures.hpp -- small content built in a test: rectangular layouts, levels with
// chosen goals, and the scene materials the templates need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/content/GameContent.hpp"

namespace game::testing {

// A rectangle of cells in build order (x-major), each linked to its orthogonal neighbours in
// the order right, left, up, down.
inline GridControllerData RectangleLayout(int countX, int countY, float spacing = 1.0f) {
    GridControllerData data;
    for (int x = 0; x < countX; ++x)
        for (int y = 0; y < countY; ++y) {
            SingleGridData cell;
            cell.gridCoordinate = {x, y};
            cell.gridId = x * countY + y;
            cell.gridLocalPosition = {x * spacing, 0, y * spacing};
            const engine::Vec2i around[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (engine::Vec2i n : around)
                if (n.x >= 0 && n.x < countX && n.y >= 0 && n.y < countY) cell.allNeighbours.push_back(n);
            data.allGridDatas.push_back(cell);
        }
    return data;
}

// Content with every scene material defined and no levels yet.
inline std::unique_ptr<GameContent> EmptyContent() {
    auto content = std::make_unique<GameContent>();
    for (const std::string& name : GameContent::SceneMaterialNames()) {
        auto m = std::make_unique<engine::Material>();
        m->name = name;
        content->materials[name] = std::move(m);
    }
    for (const char* name : {"selected", "disabled"}) {
        auto m = std::make_unique<engine::Material>();
        m->name = name;
        content->materials[name] = std::move(m);
    }
    content->stickmanMaterialsScriptableObject.stickmanSelectedMaterial = content->FindMaterial("selected");
    content->stickmanMaterialsScriptableObject.stickmanDisabledMaterial = content->FindMaterial("disabled");
    return content;
}

inline GridControllerDataSo& AddLayout(GameContent& content, const std::string& name, GridControllerData data) {
    auto so = std::make_unique<GridControllerDataSo>();
    so->gridControllerData = std::move(data);
    GridControllerDataSo& ref = *so;
    content.layouts[name] = std::move(so);
    return ref;
}

// A level on its own 2 x 2 layout (so the layout tells which level was played) with `goals`,
// appended to the level list.
inline LevelDataSo& AddLevel(GameContent& content, const std::string& name, std::vector<LevelRequirement> goals) {
    auto level = std::make_unique<LevelDataSo>();
    level->gridControllerDataSo = &AddLayout(content, name, RectangleLayout(2, 2));
    level->levelRequirementsList = std::move(goals);
    level->hatGroupPropertiesList = {HatGroupProperties{{HatLevel{0, 2}}}};
    level->hatProbabilities = {HatProbability{0, 60, 0, 0}, HatProbability{1, 40, 0, 0}};
    LevelDataSo& ref = *level;
    content.levels[name] = std::move(level);
    content.levelDatas.push_back(&ref);
    return ref;
}

}  // namespace game::testing
