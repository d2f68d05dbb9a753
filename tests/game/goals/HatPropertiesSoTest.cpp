// HatPropertiesSoTest.cpp -- hat pictures by level, and the fallback for a level without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/HatPropertiesSo.hpp"

namespace game {
namespace {

// One look-up: a level asked of a list with the given number of pictures, and whether an error
// must be logged.
struct SpriteCase {
    int level;
    std::size_t pictures;
    int expectIndex;  // -1: none
    bool error;
};

// With 11 pictures the levels 0 to 10 have their own. Level 11 or -1 gets picture 0 and an error,
// and an empty list gives null and an error.
const SpriteCase kSprites[] = {
    {0, 11, 0, false},  {10, 11, 10, false}, {4, 11, 4, false},
    {11, 11, 0, true},  // one past the last picture
    {12, 11, 0, true},  {-1, 11, 0, true},   {0, 0, -1, true},
};

TEST(HatPropertiesSo, GetSpriteFallsBackToTheFirstPictureWithAnError) {
    std::vector<SpriteAsset> pictures(11);
    for (const SpriteCase& c : kSprites) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.pictures));
        HatPropertiesSo so;
        for (std::size_t i = 0; i < c.pictures; ++i) so.hatSprites.push_back(&pictures[i]);
        // A new log for each case, so the count below is exactly that of one call.
        engine::Log log;
        const SpriteAsset* got = so.GetSprite(c.level, log);
        // Compares addresses, as the pictures are all default-made and could not be told apart by
        // content.
        EXPECT_EQ(got, c.expectIndex < 0 ? nullptr : &pictures[static_cast<std::size_t>(c.expectIndex)]);
        EXPECT_EQ(log.Count("HatPropertiesSo: GetSprite: hatSprites.Count < level", engine::LogLevel::Error), c.error ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
