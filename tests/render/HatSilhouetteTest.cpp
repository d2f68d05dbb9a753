// HatSilhouetteTest.cpp -- the eleven hat levels must be told apart by shape alone: drawn in
// flat black from the board camera's angle, no two silhouettes may overlap too much; stacked
// three high and seen from the side, every level keeps an outline of its own, and none looks
// like a pile of flat discs.
#include "RenderFixture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Camera.hpp"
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
    static const MaterialSlots inks = {&ink, &ink, &ink};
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

namespace {

constexpr float kStackSpacing = 0.35f;  // a stack's hat spacing
constexpr int kStackSize = 3;

// A stack of three seen from the side at the height of its middle hat, in flat ink, with the
// picture rows of its base and of the top hat's base.
struct StackPicture {
    std::vector<bool> mask;
    int width = 0, baseRow = 0, topBaseRow = 0;
};

StackPicture DrawStack(RenderTest& test, int level, const std::function<Picture(const std::function<void(Scene&)>&)>& draw,
                       const std::function<const Camera*()>& camera) {
    static const Material ink = Unlit({0, 0, 0, 1});
    static const MaterialSlots inks = {&ink, &ink, &ink};
    (void)test;
    StackPicture out;
    const Picture p = draw([level](Scene& s) {
        AddCamera(s, {0, 0.75f, -4.2f}, {0, 0, 0}, {1, 1, 1, 1}).fieldOfView = 32.0f;
        for (int i = 0; i < kStackSize; ++i) AddModel(s, game::HatMesh(level), inks, {0, kStackSpacing * static_cast<float>(i), 0});
    });
    out.mask = Mask(p);
    out.width = p.width;
    const Camera& cam = *camera();
    out.baseRow = p.height - 1 - static_cast<int>(cam.WorldToScreenPoint({0, 0, 0}).y);
    out.topBaseRow = p.height - 1 - static_cast<int>(cam.WorldToScreenPoint({0, kStackSpacing * (kStackSize - 1), 0}).y);
    return out;
}

// Share of the rows from the stack's base to its top hat's base in which the outline is a thin
// stalk or nothing: a stack of flat discs is mostly such rows, a stack of hats hardly any.
double ThinShare(const StackPicture& s) {
    std::vector<int> widths;
    int widest = 0;
    for (int y = s.topBaseRow; y <= s.baseRow; ++y) {
        int lo = s.width, hi = -1;
        for (int x = 0; x < s.width; ++x)
            if (s.mask[static_cast<std::size_t>(y * s.width + x)]) lo = std::min(lo, x), hi = std::max(hi, x);
        widths.push_back(hi >= lo ? hi - lo + 1 : 0);
        widest = std::max(widest, widths.back());
    }
    const auto thin = std::count_if(widths.begin(), widths.end(), [&](int w) { return w < widest / 4; });
    return widths.empty() ? 1.0 : static_cast<double>(thin) / static_cast<double>(widths.size());
}

}  // namespace

TEST_F(RenderTest, InAStackEveryHatLevelKeepsItsOwnSideOutlineAndNoneIsAFlatDisc) {
    auto draw = [this](const std::function<void(Scene&)>& build) { return Draw(build, 128, 128); };
    auto camera = [this] { return Camera::main(*_engine); };
    std::vector<StackPicture> stacks;
    for (int level = 0; level < game::kHatLevelCount; ++level) {
        stacks.push_back(DrawStack(*this, level, draw, camera));
        EXPECT_LT(ThinShare(stacks.back()), 0.1) << game::HatName(level) << " stacks up as flat discs on a stalk";
    }
    for (int a = 0; a < game::kHatLevelCount; ++a)
        for (int b = a + 1; b < game::kHatLevelCount; ++b)
            EXPECT_LT(Overlap(stacks[static_cast<std::size_t>(a)].mask, stacks[static_cast<std::size_t>(b)].mask), 0.9)
                << "stacks of " << game::HatName(a) << " and " << game::HatName(b) << " have nearly the same outline";
}

TEST(HatArt, EveryLevelHasThreeFilledSlotsWithMaterials) {
    for (int level = 0; level < game::kHatLevelCount; ++level) {
        const auto drawn = game::HatMesh(level);
        ASSERT_TRUE(drawn) << level;
        const engine::Mesh* mesh = &drawn->Made();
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
