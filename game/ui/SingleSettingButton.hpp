// SingleSettingButton.hpp -- one button of the settings bar, showing one picture when its
// setting is on and another when it is off.
#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class SingleSettingButton : public engine::Component {
public:
    // Set in the scene.
    engine::Button* button = nullptr;
    const engine::Sprite* positiveSprite = nullptr;
    const engine::Sprite* negativeSprite = nullptr;
    engine::Image* image = nullptr;

    // Adds a click listener; listeners accumulate.
    void SetOnPressed(std::function<void()> onPressed);
    void SetSprite(bool isPositive);
};

}  // namespace game
