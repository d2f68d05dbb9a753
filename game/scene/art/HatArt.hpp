// HatArt.hpp -- the eleven hat models, one per hat level 0..10. Each level has its own
// silhouette (beanie, cap, bowler, top hat, fez, beret, cowboy hat, witch hat, party cone,
// sombrero, crown) as well as its own colours, so levels can be told apart without colour.
//
// A hat stands on its base at the origin, open side down, facing -Z (towards the camera); it
// fits a head about 0.28 wide in radius. Every model has three material slots: body, band, trim.
#pragma once

#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

inline constexpr int kHatLevelCount = 11;

// Built once and shared; levels outside 0..10 are clamped into it.
std::shared_ptr<const engine::Mesh> HatMesh(int level);
// The three slot materials of a level, pointing at static storage that lives for the process.
const engine::MaterialSlots& HatMaterials(int level);
// Height of the model's top above its base, for framing pictures of it.
float HatHeight(int level);
// Its English name ("Top hat"), for tools and logs.
const char* HatName(int level);

}  // namespace game
