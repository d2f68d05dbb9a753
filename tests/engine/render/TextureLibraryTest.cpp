// TextureLibraryTest.cpp -- pictures painted on demand are painted once, when first asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/render/TextureLibrary.hpp"

using namespace engine;

// Registers a one-pixel picture with a painter that counts its own calls, then reads the pixels
// twice to show that the painter runs at the first read and its result is kept.
TEST(TextureLibrary, APaintedPictureIsPaintedOnceWhenItsPixelsAreFirstNeeded) {
    Assets assets;
    TextureLibrary& lib = TextureLibrary::Of(assets);
    int painted = 0;
    const int id = lib.AddPainted("dot", 1, 1, [&painted] {
        ++painted;
        return std::vector<std::uint8_t>{255, 128, 0, 255};
    });
    const TextureEntry& e = *lib.Get(id);
    EXPECT_EQ(painted, 0) << "registering paints nothing";
    EXPECT_EQ(e.kind, TextureEntry::Kind::Pixels);
    EXPECT_EQ(lib.FindId("dot"), id);
    EXPECT_EQ(e.Pixels(), (std::vector<std::uint8_t>{255, 128, 0, 255}));
    // A second read: had the first result not been kept, the count below would be 2.
    EXPECT_EQ(e.Pixels().size(), 4u);
    EXPECT_EQ(painted, 1);
}
