// GameManager.cpp -- frame rate and scene reloads.
#include "game/flow/GameManager.hpp"

#include "engine/core/Engine.hpp"
#include "game/data/UIEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/presentation/SceneTransitionManager.hpp"

namespace game {

// Sets the target frame rate and turns both result-screen buttons into the same reload coroutine.
// The subscriptions made in Start are undone in OnDestroy with the same object and method pairs.
void GameManager::Awake() { engine().time.targetFrameRate = 60; }

void GameManager::Start() {
    uiEventSo->OnNextLevelButtonClicked.Subscribe(this, &GameManager::UIEventSo_OnNextLevelButtonClicked);
    uiEventSo->OnRestartLevelButtonClicked.Subscribe(this, &GameManager::UIEventSo_OnRestartLevelButtonClicked);
}

void GameManager::OnDestroy() {
    uiEventSo->OnNextLevelButtonClicked.Unsubscribe(this, &GameManager::UIEventSo_OnNextLevelButtonClicked);
    uiEventSo->OnRestartLevelButtonClicked.Unsubscribe(this, &GameManager::UIEventSo_OnRestartLevelButtonClicked);
}

void GameManager::UIEventSo_OnNextLevelButtonClicked() {
    // The raised level must be saved before the reload, because the new scene's LevelManager
    // chooses its level from the saved counter. A restart skips this and so plays the same level.
    PlayerPrefsManager::IncreaseLevel(engine().prefs, 1);
    ReloadScene();
}

void GameManager::UIEventSo_OnRestartLevelButtonClicked() { ReloadScene(); }

void GameManager::ReloadScene() { StartRoutine(ReloadSceneAsync()); }

engine::Task<void> GameManager::ReloadSceneAsync() {
    // With no transition manager the load follows at once.
    if (SceneTransitionManager* transition = SceneTransitionManager::Instance.get()) co_await transition->TransitionAsync(false);
    engine().scenes.LoadScene(kGameSceneBuildIndex);
}

}  // namespace game
