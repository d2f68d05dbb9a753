// GameManager.hpp -- sets the frame rate and reloads the game scene for the next level (after
// raising the saved level) or a restart, behind the covering wipe when there is one.
#pragma once

#include "engine/core/Component.hpp"

namespace game {

class UIEventSo;

// The phases of a level. Named for readers and tools; nothing stores or decides on them.
enum class GameState { WaitingForStart = 0, Playing = 1, LevelCompleted = 2, LevelFailed = 3 };

class GameManager : public engine::Component {
public:
    static constexpr int kGameSceneBuildIndex = 1;

    UIEventSo* uiEventSo = nullptr;  // set in the scene

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Also a designer's button: the same as the result screen's next-level button.
    void UIEventSo_OnNextLevelButtonClicked();
    void UIEventSo_OnRestartLevelButtonClicked();
    // Starts the reload and returns at once.
    void ReloadScene();

private:
    engine::Task<void> ReloadSceneAsync();
};

}  // namespace game
