// LevelCompletedScreenController.cpp -- the next-level button.
#include "game/ui/LevelCompletedScreenController.hpp"

#include "engine/ui/Button.hpp"
#include "game/data/UIEventSo.hpp"

namespace game {

// Ties the button to a handler that raises the next-level event only when TakeClick accepts the
// click. Adding and removing must name the same handler, or the listener would stay on the button.
void LevelCompletedScreenController::SubscribeButtonEvent() {
    button->onClick.AddListener(*this, &LevelCompletedScreenController::OnNextLevelButtonClicked);
}

void LevelCompletedScreenController::UnSubscribeButtonEvent() {
    button->onClick.RemoveListener(*this, &LevelCompletedScreenController::OnNextLevelButtonClicked);
}

void LevelCompletedScreenController::OnNextLevelButtonClicked() {
    if (TakeClick()) uiEventSo->InvokeOnNextLevelButtonClicked();
}

}  // namespace game
