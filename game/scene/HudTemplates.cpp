// HudTemplates.cpp -- the settings pictures and the result screens' looks.
#include "game/scene/HudTemplates.hpp"

#include <memory>

#include "engine/core/Assets.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/scene/art/ArtPalette.hpp"

namespace game {

namespace {
// Supplies the settings bar's sprites and the look of the two result screens. Each sprite is
// looked up by name in the asset database and, when absent, added there as a Sprite with just its
// name set, so later calls with the same Assets return pointers to the same objects.
const engine::Sprite& SharedSprite(engine::Assets& assets, const char* name) {
    if (const auto* sprite = assets.Find<engine::Sprite>(name)) return *sprite;
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->name = name;
    return assets.Add(name, std::move(sprite));
}
}  // namespace

SettingPictures SettingButtonPictures(engine::Assets& assets) {
    return {&SharedSprite(assets, "SoundOn"), &SharedSprite(assets, "SoundOff"), &SharedSprite(assets, "HapticOn"),
            &SharedSprite(assets, "HapticOff"), &SharedSprite(assets, "Privacy")};
}

// The values follow ResultScreenLook's field order; the first three are all strings, so swapping
// two still compiles.
ResultScreenLook CompletedScreenLook() { return {"LevelCompletedScreen", "Level Completed!", "Next Level", palette::kBluishGreen}; }

ResultScreenLook FailedScreenLook() { return {"LevelFailScreen", "Level Failed", "Try Again", palette::kVermillion}; }

}  // namespace game
