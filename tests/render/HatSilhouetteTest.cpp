// HatSilhouetteTest.cpp -- the eleven hat levels must be told apart by shape alone: drawn in
// flat black from the board camera's angle, no two silhouettes may overlap too much.
#include "RenderFixture.hpp"

#include <algorithm>
#include <string>

#include "game/scene/art/HatArt.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// Black pixels of one hat drawn alone on white, framed the same for every level.
std::vector<bool> Mask(const Picture& p) {
    std::vector<bool> mask(static_cast<std::size_t>(p.width * p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) mask[static_cast<std::size_t>(y * p.width + x)] = p.At(x, y).r < 128;
    return mask;
}

double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

}  // namespace

TEST_F(RenderTest, EveryHatLevelHasItsOwnSilhouette) {
    static const Material ink = Unlit({0, 0, 0, 1});
    static const std::vector<const Material*> inks = {&ink, &ink, &ink};
    std::vector<std::vector<bool>> masks;
    for (int level = 0; level < game::kHatLevelCount; ++level) {
        const Picture p = Draw(
            [level](Scene& s) {
                AddCamera(s, {0, 1.45f, -1.9f}, {35, 0, 0}, {1, 1, 1, 1});
                AddModel(s, game::HatMesh(level), inks, {0, 0, 0});
            },
            128, 128);
        masks.push_back(Mask(p));
        const double area = static_cast<double>(std::count(masks.back().begin(), masks.back().end(), true)) / (128.0 * 128.0);
        EXPECT_GT(area, 0.02) << game::HatName(level) << " is too small to read";
        EXPECT_LT(area, 0.6) << game::HatName(level) << " does not fit the frame";
    }
    for (int a = 0; a < game::kHatLevelCount; ++a)
        for (int b = a + 1; b < game::kHatLevelCount; ++b)
            EXPECT_LT(Overlap(masks[static_cast<std::size_t>(a)], masks[static_cast<std::size_t>(b)]), 0.8)
                << game::HatName(a) << " and " << game::HatName(b) << " have nearly the same outline";
}

TEST(HatArt, EveryLevelHasThreeFilledSlotsWithMaterials) {
    for (int level = 0; level < game::kHatLevelCount; ++level) {
        const auto mesh = game::HatMesh(level);
        ASSERT_TRUE(mesh) << level;
        ASSERT_EQ(mesh->submeshes.size(), 3u) << game::HatName(level);
        ASSERT_EQ(game::HatMaterials(level).size(), 3u);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            EXPECT_FALSE(mesh->submeshes[slot].empty()) << game::HatName(level) << " slot " << slot;
            EXPECT_NE(game::HatMaterials(level)[slot], nullptr);
            for (const auto i : mesh->submeshes[slot]) ASSERT_LT(i, mesh->vertices.size());
        }
    }
    EXPECT_EQ(game::HatMesh(-3), game::HatMesh(0)) << "levels below the range clamp to the first model";
    EXPECT_EQ(game::HatMesh(99), game::HatMesh(10));
}
