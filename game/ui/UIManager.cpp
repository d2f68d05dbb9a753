// UIManager.cpp -- the level label and opening the result screens.
#include "game/ui/UIManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/ui/LevelCompletedScreenController.hpp"
#include "game/ui/LevelFailScreenController.hpp"

namespace game {

// Writes the level label once from the saved level and listens for three level events: a start
// slides the label in, a completion or a failure opens the matching result screen. OnDestroy drops
// the same three subscriptions.
void UIManager::Start() {
    levelEventSo->OnLevelStarted.Subscribe(this, &UIManager::LevelEventSo_OnLevelStarted);
    levelEventSo->OnLevelCompleted.Subscribe(this, &UIManager::LevelEventSo_OnLevelCompleted);
    levelEventSo->OnLevelFailed.Subscribe(this, &UIManager::LevelEventSo_OnLevelFailed);
    UpdateLevelTxt();
}

void UIManager::OnDestroy() {
    levelEventSo->OnLevelStarted.Unsubscribe(this, &UIManager::LevelEventSo_OnLevelStarted);
    levelEventSo->OnLevelCompleted.Unsubscribe(this, &UIManager::LevelEventSo_OnLevelCompleted);
    levelEventSo->OnLevelFailed.Unsubscribe(this, &UIManager::LevelEventSo_OnLevelFailed);
}

// The saved level counts from zero: 0 reads "Level: 1", and 2147483647 reads "Level: 2147483648",
// where a 32-bit addition would overflow.
void UIManager::UpdateLevelTxt() {
    // Counted from one, widened first: the last saved level a 32-bit counter holds has a label too.
    levelTxt->text = "Level: " + std::to_string(static_cast<long long>(PlayerPrefsManager::GetLevel(engine().prefs)) + 1);
}

// Moves only the label's x position. Its text was already set in Start and is not refreshed here.
void UIManager::LevelEventSo_OnLevelStarted() {
    engine().tweens.AnchorPosX(*levelTxtRectTransform, kLevelTxtX, kLevelTxtDuration).SetEase(engine::Ease::Linear);
}

void UIManager::LevelEventSo_OnLevelCompleted() { levelCompletedScreenController->OpenScreen(); }

void UIManager::LevelEventSo_OnLevelFailed() { levelFailScreenController->OpenScreen(); }

}  // namespace game
