// HatPropertiesSo.cpp -- looking up a hat picture by level.
#include "game/data/HatPropertiesSo.hpp"

#include "engine/core/Log.hpp"

namespace game {

const SpriteAsset* HatPropertiesSo::GetSprite(int level, engine::Log& log) const {
    // A level equal to the count is already past the end, hence >= rather than >.
    if (level < 0 || level >= static_cast<int>(hatSprites.size())) {
        log.Error("HatPropertiesSo: GetSprite: hatSprites.Count < level");
        return hatSprites.empty() ? nullptr : hatSprites.front();
    }
    return hatSprites[static_cast<std::size_t>(level)];
}

}  // namespace game
