// LevelManager.hpp -- once per scene, picks the level from the saved progress, raises its goals
// for every completed loop over the level list, builds its board and announces it.
//
// The level list is played in order on the first pass and shifted by one on every later pass
// (1, 2, ..., N-1, 0). The level played is a copy of the stored asset; the asset never changes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/task/Task.hpp"
#include "game/data/LevelDataSo.hpp"

namespace game {

class GridController;
class LevelEventSo;

class LevelManager : public engine::Component {
public:
    // Set by the scene.
    LevelEventSo* levelEventSo = nullptr;
    engine::Prefab<GridController> _gridControllerPrefab;
    std::vector<const LevelDataSo*> levelDatas;  // at least one
    const LevelDataSo* testLevelDataSo = nullptr;
    bool isTesting = false;

    void Start() override;

    // The level being played; null until GenerateLevel has run.
    LevelDataSo* CurrentLevelDataSo() const { return _currentLevelDataSo.get(); }
    // Its index in levelDatas; -1 for the test level or before generation.
    int CurrentLevelIndex() const { return _currentLevelIndex; }

    // -1 chooses from the saved progress; any other value indexes levelDatas.
    void GenerateLevel(int levelIndex);
    // A copy of `curSo` whose goals are raised by `levelLoopCount` times the remote amount,
    // each kept at 1 hat or more (a goal of 0 could never be counted down to complete).
    LevelDataSo IncreaseLevelRequirementsForLevelLoop(const LevelDataSo& curSo, int levelLoopCount) const;

private:
    engine::Task<void> StartUpAsync();
    GridController& CloneBoard(const LevelDataSo& level);

    std::unique_ptr<LevelDataSo> _currentLevelDataSo;
    int _currentLevelIndex = -1;
};

}  // namespace game
