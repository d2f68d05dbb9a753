// LayerMaskTest.cpp -- layer names both ways and masks built from them.
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Layers.hpp"

using namespace engine;

TEST(Layers, NamesAndIndicesRoundTrip) {
    for (const char* name : {"Default", "Grid", "Draggable", "Ground"}) {
        const int layer = Layers::NameToLayer(name);
        // Stops at an unknown name, so that -1 is not passed on to LayerToName.
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    // Pins the number itself, which the round trip cannot do: it would also pass if the layers
    // were renumbered.
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
}

TEST(Layers, UnknownNamesAndIndices) {
    EXPECT_EQ(Layers::NameToLayer("grid"), -1);  // names are case sensitive
    EXPECT_EQ(Layers::NameToLayer(""), -1);      // an unnamed slot is not called ""
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(Layers::kCount), "");
    // 31 is still a layer a mask can hold, as Everything() shows further down, but it has no name.
    EXPECT_EQ(Layers::LayerToName(31), "");
}

TEST(LayerMask, GetMaskSetsOneBitPerNamedLayer) {
    EXPECT_EQ(LayerMask::GetMask("Default").value, 1u);
    EXPECT_EQ(LayerMask::GetMask("Grid").value, 1u << Layers::Grid);
    EXPECT_EQ(LayerMask::GetMask("Grid", "Ground").value, (1u << Layers::Grid) | (1u << Layers::Ground));
    // Bits are combined by OR, so a repeated name changes nothing; adding them would yield the
    // next higher bit instead.
    EXPECT_EQ(LayerMask::GetMask("Grid", "Grid").value, 1u << Layers::Grid);
    // NameToLayer gives -1 for an unknown name, which must be left out and not used as a shift
    // count.
    EXPECT_EQ(LayerMask::GetMask("Grid", "no such layer").value, 1u << Layers::Grid);
    EXPECT_EQ(LayerMask::GetMask().value, 0u);
    const std::string owned = "Draggable";
    EXPECT_EQ(LayerMask::GetMask(owned).value, 1u << Layers::Draggable);
}

TEST(LayerMask, ContainsOnlyItsLayers) {
    const LayerMask m = LayerMask::GetMask("Grid", "Ground");
    EXPECT_TRUE(m.Contains(Layers::Grid));
    EXPECT_TRUE(m.Contains(Layers::Ground));
    EXPECT_FALSE(m.Contains(Layers::Default));
    EXPECT_FALSE(m.Contains(Layers::Draggable));
    // -1 and 32 lie outside a 32-bit mask, and shifting by either is undefined in C++, so Contains
    // needs a range check before it shifts. 31 is the highest layer it can hold.
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
}
