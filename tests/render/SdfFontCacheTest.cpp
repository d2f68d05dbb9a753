// SdfFontCacheTest.cpp -- the font baked at build time reads back as the font baked at start-up
// would, and a cache that does not belong to the font is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/window/AssetPaths.hpp"
#include "engine/render/gl/SdfFont.hpp"
#include "engine/render/gl/SdfFontCache.hpp"

using namespace engine;

namespace {

std::vector<SdfFont::Quad> Laid(const SdfFont& font) {
    std::vector<SdfFont::Quad> quads;
    font.Layout("Level 12: Ça va, AVATAR?\nnext", 40.0f, {600.0f, 200.0f}, {0.5f, 0.5f}, quads);
    return quads;
}

bool Same(const std::vector<SdfFont::Quad>& a, const std::vector<SdfFont::Quad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].uvMin != b[i].uvMin || a[i].uvMax != b[i].uvMax) return false;
    return true;
}

}  // namespace

TEST(SdfFontCache, TheBakedFileReadsBackAsTheBakedFontAndAStrangerIsIgnored) {
    const std::string shipped = FindUiFont();
    if (shipped.empty()) GTEST_SKIP() << "no UI font installed";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("milliner-sdf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string font = (dir / "ui.ttf").string();
    std::filesystem::copy_file(shipped, font, std::filesystem::copy_options::overwrite_existing);

    std::string error;
    SdfFont baked;  // no cache beside the copy yet: baked from the glyphs
    ASSERT_TRUE(baked.Load(font, error)) << error;
    EXPECT_FALSE(baked.fromBakedFile());
    ASSERT_TRUE(SdfFontCache::Write(SdfFont::CachePath(font), baked.fingerprint(), baked, error)) << error;

    SdfFont read;
    ASSERT_TRUE(read.Load(font, error)) << error;
    EXPECT_TRUE(read.fromBakedFile());
    EXPECT_TRUE(Same(Laid(baked), Laid(read)));
    EXPECT_EQ(read.atlas(), baked.atlas());
    EXPECT_FLOAT_EQ(read.LineWidth("AVATAR", 40.0f), baked.LineWidth("AVATAR", 40.0f));

    // A cache written for other font bytes is not read: the real glyphs come from baking.
    SdfFont other;
    other.Load(font, error);
    ASSERT_TRUE(SdfFontCache::Write(SdfFont::CachePath(font), baked.fingerprint() + 1, baked, error)) << error;
    EXPECT_FALSE(SdfFontCache::Read(SdfFont::CachePath(font), baked.fingerprint(), other));
    SdfFont rebaked;
    ASSERT_TRUE(rebaked.Load(font, error)) << error;
    EXPECT_FALSE(rebaked.fromBakedFile());
    EXPECT_EQ(rebaked.atlas(), baked.atlas());
    // A cut-short file is not read either.
    std::filesystem::resize_file(SdfFont::CachePath(font), 100);
    EXPECT_FALSE(SdfFontCache::Read(SdfFont::CachePath(font), baked.fingerprint() + 1, other));
    std::filesystem::remove_all(dir);
}
