// LevelManager.cpp -- level choice with the loop shift, loop adjustment, board build.
#include "game/flow/LevelManager.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/board/GridController.hpp"
#include "game/data/GridControllerDataSo.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/flow/RemoteManager.hpp"

namespace game {

namespace {
// Every goal stays reachable: at least one hat, and the raised count computed wide so no loop
// count or remote amount can wrap it.
int RaisedGoal(int hatCount, int levelLoopCount, int increase) {
    const std::int64_t raised = static_cast<std::int64_t>(hatCount) + static_cast<std::int64_t>(levelLoopCount) * increase;
    return static_cast<int>(std::clamp<std::int64_t>(raised, 1, INT_MAX));
}
}  // namespace

void LevelManager::Start() { StartRoutine(StartUpAsync()); }

engine::Task<void> LevelManager::StartUpAsync() {
    // Every component of the scene subscribes in its Start; wait for all of them.
    co_await NextFrame();
    GenerateLevel(-1);
}

void LevelManager::GenerateLevel(int levelIndex) {
    const int n = static_cast<int>(levelDatas.size());
    if (n == 0) {
        engine().log.Error("LevelManager: levelDatas is empty");
        return;
    }
    engine::Prefs& prefs = engine().prefs;
    const int level = PlayerPrefsManager::GetLevel(prefs);  // never negative
    PlayerPrefsManager::SetLevelLoopCount(prefs, level / n);
    const int loopCount = std::max(PlayerPrefsManager::GetLevelLoopCount(prefs), 0);
    // (level + 1) mod n without forming level + 1, which wraps at the last saved level.
    if (levelIndex == -1) levelIndex = loopCount > 0 ? (level % n + 1) % n : level % n;
    if (levelIndex < 0 || levelIndex >= n) {
        engine().log.Error("LevelManager: GenerateLevel: no level at index " + std::to_string(levelIndex));
        return;
    }
    const LevelDataSo* asset = isTesting ? testLevelDataSo : levelDatas[static_cast<std::size_t>(levelIndex)];
    if (!asset || !asset->gridControllerDataSo || !_gridControllerPrefab) {
        engine().log.Error("LevelManager: GenerateLevel: missing level data, layout or board template");
        return;
    }
    _currentLevelDataSo = std::make_unique<LevelDataSo>(IncreaseLevelRequirementsForLevelLoop(*asset, loopCount));
    _currentLevelIndex = isTesting ? -1 : levelIndex;

    GridController& board = CloneBoard(*_currentLevelDataSo);
    board.CreateGridFromData(_currentLevelDataSo->gridControllerDataSo->gridControllerData);
    if (levelEventSo) levelEventSo->InvokeOnLevelGenerated(_currentLevelDataSo.get());
}

LevelDataSo LevelManager::IncreaseLevelRequirementsForLevelLoop(const LevelDataSo& curSo, int levelLoopCount) const {
    LevelDataSo adjusted = curSo;
    if (!RemoteManager::Instance.alive()) {
        engine().log.Error("LevelManager: RemoteManager.Instance is null");
        return adjusted;
    }
    const int increase = RemoteManager::Instance->GetRequirementIncreaseAmountPerLoopRemote();
    for (LevelRequirement& r : adjusted.levelRequirementsList) r.hatCount = RaisedGoal(r.hatCount, levelLoopCount, increase);
    return adjusted;
}

GridController& LevelManager::CloneBoard(const LevelDataSo& level) {
    const GridControllerData& layout = level.gridControllerDataSo->gridControllerData;
    // Placed before its Awake runs, as a clone made at a position would be.
    engine::Scene& s = scene();
    s.BeginConstruction();
    GridController& board = _gridControllerPrefab.build(s, nullptr);
    board.transform().SetPosition(layout.gridControllerPosition);
    board.transform().SetRotation(layout.gridControllerEulerAngle);
    s.EndConstruction();
    return board;
}

}  // namespace game
