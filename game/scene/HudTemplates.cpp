// HudTemplates.cpp -- the settings pictures and the result screens' looks.
#include "game/scene/HudTemplates.hpp"

#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/ArtSprites.hpp"

namespace game {

SettingPictures SettingButtonPictures(engine::Assets& assets) {
    const ArtSprites& art = ArtSprites::Of(assets);
    return {&art.soundOn, &art.soundOff, &art.vibrationOn, &art.vibrationOff, &art.privacy};
}

ResultScreenLook CompletedScreenLook() { return {"LevelCompletedScreen", "Level Completed!", "Next Level", palette::kBluishGreen}; }

ResultScreenLook FailedScreenLook() { return {"LevelFailScreen", "Level Failed", "Try Again", palette::kVermillion}; }

}  // namespace game
