// LevelFailScreenController.cpp -- the restart button.
#include "game/ui/LevelFailScreenController.hpp"

#include "engine/ui/Button.hpp"
#include "game/data/UIEventSo.hpp"

namespace game {

// Ties the button to a handler that raises the restart event only when TakeClick accepts the
// click. Adding and removing must name the same handler for the removal to match.
void LevelFailScreenController::SubscribeButtonEvent() {
    button->onClick.AddListener(*this, &LevelFailScreenController::OnRestartButtonClicked);
}

void LevelFailScreenController::UnSubscribeButtonEvent() {
    button->onClick.RemoveListener(*this, &LevelFailScreenController::OnRestartButtonClicked);
}

void LevelFailScreenController::OnRestartButtonClicked() {
    if (TakeClick()) uiEventSo->InvokeOnRestartLevelButtonClicked();
}

}  // namespace game
