// HudTemplates.hpp -- the pictures of the heads-up display and the settings bar, and the look
// of the two result screens, kept apart from the code that places them on the canvas.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Assets;
struct Sprite;
}  // namespace engine

namespace game {

// The settings bar's pictures: an "on" and an "off" one per switch, one for privacy. Made once
// in the asset database, so every scene's images point at the same sprites.
struct SettingPictures {
    const engine::Sprite* soundOn = nullptr;
    const engine::Sprite* soundOff = nullptr;
    const engine::Sprite* hapticOn = nullptr;
    const engine::Sprite* hapticOff = nullptr;
    const engine::Sprite* privacy = nullptr;
};
SettingPictures SettingButtonPictures(engine::Assets& assets);

// What tells the two result screens apart.
struct ResultScreenLook {
    std::string name;
    std::string title;
    std::string buttonCaption;
    engine::Color buttonColor;
};
ResultScreenLook CompletedScreenLook();
ResultScreenLook FailedScreenLook();

}  // namespace game
