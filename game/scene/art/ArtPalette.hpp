// ArtPalette.hpp -- the colours of the procedural art. The interface and trims use the Okabe-Ito
// set (with brown, gold and cream added). Each hat level's body has a colour of its own, fitted
// so that any two stay clearly apart (CIEDE2000 above 20) for normal vision and apart (above
// 12) for people with protanopia, deuteranopia or tritanopia; the silhouettes differ as well,
// so no two levels rely on colour alone.
#pragma once

#include <array>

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

// The body colour of each hat level, 0..10: green beanie, sky-blue cap, charcoal bowler, blue
// top hat, crimson fez, dusty-pink beret, brown cowboy hat, purple witch hat, yellow party
// cone, straw sombrero, amber crown.
inline constexpr std::array<engine::Color, 11> kHatBodies = {
    Rgb(0x019E73), Rgb(0x49B7F5), Rgb(0x2E2D32), Rgb(0x004BBB), Rgb(0xD71B42), Rgb(0xC797B3),
    Rgb(0x7B480C), Rgb(0x481265), Rgb(0xFFFF25), Rgb(0xD2C79B), Rgb(0xE99600),
};
}  // namespace palette

}  // namespace game
