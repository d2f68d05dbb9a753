// SingleSettingButton.cpp -- click wiring and the on/off picture.
#include "game/ui/SingleSettingButton.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void SingleSettingButton::SetOnPressed(std::function<void()> onPressed) { button->onClick.AddListener(std::move(onPressed)); }

void SingleSettingButton::SetSprite(bool isPositive) { image->sprite = isPositive ? positiveSprite : negativeSprite; }

}  // namespace game
