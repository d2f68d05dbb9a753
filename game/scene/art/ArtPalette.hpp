// ArtPalette.hpp -- the colours of the procedural art. The hat colours come from a palette
// chosen to stay apart under the common colour-vision deficiencies (the Okabe-Ito set, with
// brown, gold and cream added), and they also differ in lightness; the silhouettes carry the
// rest, so no two levels rely on hue alone.
#pragma once

#include "engine/core/Math.hpp"

namespace game {

constexpr engine::Color Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

namespace palette {
inline constexpr engine::Color kOrange = Rgb(0xE69F00);
inline constexpr engine::Color kSkyBlue = Rgb(0x56B4E9);
inline constexpr engine::Color kBluishGreen = Rgb(0x009E73);
inline constexpr engine::Color kYellow = Rgb(0xF0E442);
inline constexpr engine::Color kBlue = Rgb(0x0072B2);
inline constexpr engine::Color kVermillion = Rgb(0xD55E00);
inline constexpr engine::Color kReddishPurple = Rgb(0xCC79A7);
inline constexpr engine::Color kCharcoal = Rgb(0x2E2E33);
inline constexpr engine::Color kBrown = Rgb(0x8C5A2B);
inline constexpr engine::Color kGold = Rgb(0xE8B830);
inline constexpr engine::Color kCream = Rgb(0xF4EDDC);
inline constexpr engine::Color kDeepPurple = Rgb(0x4B2A7B);
}  // namespace palette

}  // namespace game
