// ArtSprites.hpp -- every picture the game's UI shows: the hat pictures of the goal bar
// (rendered from the hat models), rounded panels, and the flat icons. Built once per engine
// into its texture library and kept among its assets, so reloaded scenes share them.
//
// Icons are white on transparent unless their name says otherwise, so an image's colour tints
// them. Panels are drawn exactly at any size; their corner radius is in canvas units.
#pragma once

#include <array>
#include <string>

#include "engine/ui/Sprite.hpp"
#include "game/scene/art/HatArt.hpp"
#include "game/scene/art/IconPainter.hpp"

namespace engine {
class Assets;
}

namespace game {

// The settings button's gear (a disc, eight turned teeth and a hole): the busiest shape an icon
// is painted from, which benchmarks and tests of the painter paint too.
IconPainter::Shape GearShape();

struct ArtSprites {
    std::array<engine::Sprite, kHatLevelCount> hats;  // index = hat level
    engine::Sprite panel;       // rounded rectangle, corner radius 36 units
    engine::Sprite smallPanel;  // rounded rectangle, corner radius 18 units
    engine::Sprite pill;        // fully rounded ends
    engine::Sprite circle;
    engine::Sprite tick;        // check mark
    engine::Sprite tickBadge;   // white check mark on a green disc (keeps its colours)
    engine::Sprite gear;
    engine::Sprite soundOn, soundOff;
    engine::Sprite vibrationOn, vibrationOff;
    engine::Sprite privacy;     // a shield
    engine::Sprite hand;        // pointing hand, white with a dark outline (keeps its colours)
    engine::Sprite next;        // arrow to the right
    engine::Sprite restart;     // circular arrow

    static constexpr int kHatPictureSize = 256;
    static constexpr int kIconSize = 128;

    static const ArtSprites& Of(engine::Assets& assets);

    // A picture by its content name: "hat_0" .. "hat_10" for the hat pictures, otherwise the
    // field's name in snake case ("panel", "tick_badge", "sound_on" ...). Null when unknown.
    const engine::Sprite* Find(const std::string& name) const;
};

}  // namespace game
