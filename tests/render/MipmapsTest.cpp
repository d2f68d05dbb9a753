// MipmapsTest.cpp -- pictures' smaller levels made on the CPU: the 2 x 2 average and its
// rounding, thin pictures, the same texels as GL's own mipmaps on the reference software
// rasteriser, and photographed models' levels made from their finished pictures.
#include "RenderFixture.hpp"

#include <cstring>
#include <random>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "engine/render/gl/GlTextures.hpp"
#include "engine/render/gl/Mipmaps.hpp"
#include "engine/ui/Image.hpp"
#include "game/scene/art/ArtSprites.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// A picture whose four channels all hold `values` (one per texel, rows top first).
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.insert(out.end(), 4, static_cast<std::uint8_t>(v));
    return out;
}

// Level `level` of the bound 2D texture, read through a framebuffer.
std::vector<std::uint8_t> ReadLevel(GLuint texture, int level, int width, int height) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

}  // namespace

TEST(Mipmaps, HalvingAveragesEachBlockRowsFirstAndKeepsSidesOfOne) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> texels, expected;
    };
    const Case cases[] = {
        {"a flat block stays", 2, 2, {77, 77, 77, 77}, {77}},
        // Rows first: (0+1) -> 1 and (0+3) -> 2, then (1+2) -> 2. Columns first or one
        // rounding of the four would give 1.
        {"rows are averaged before columns", 2, 2, {0, 1, 0, 3}, {2}},
        {"halves round up", 2, 2, {0, 1, 0, 1}, {1}},
        {"each block on its own", 4, 2, {0, 0, 255, 255, 0, 0, 255, 255}, {0, 255}},
        {"a single row halves along it", 4, 1, {10, 20, 30, 41}, {15, 36}},
        {"a single column halves down it", 1, 4, {10, 20, 30, 41}, {15, 36}},
        {"one texel is its own level", 1, 1, {9}, {9}},
    };
    for (const Case& c : cases) EXPECT_EQ(HalveRgba(Grey(c.texels), c.width, c.height), Grey(c.expected)) << c.what;
}

TEST(Mipmaps, ChannelsAreAveragedApart) {
    const std::vector<std::uint8_t> block = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(HalveRgba(block, 2, 2), (std::vector<std::uint8_t>{64, 64, 64, 128}));
}

TEST(Mipmaps, PowersOfTwo) {
    for (int n : {1, 2, 4, 128, 1 << 20}) EXPECT_TRUE(IsPowerOfTwo(n)) << n;
    for (int n : {0, -2, 3, 6, 100, 129}) EXPECT_FALSE(IsPowerOfTwo(n)) << n;
}

// The painted pictures keep the look GL's own mipmaps gave them: on Mesa's software
// rasteriser (the renderer of the render tests) every level matches texel for texel.
TEST_F(RenderTest, CpuLevelsAreTheTexelsOfGlGeneratedMipmapsOnTheSoftwareRasteriser) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !std::strstr(renderer, "llvmpipe")) GTEST_SKIP() << "GL's filter is the driver's own here: " << (renderer ? renderer : "?");
    for (const auto& [width, height] : {std::pair{64, 32}, std::pair{16, 128}}) {
        std::mt19937 random(7);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (std::uint8_t& p : pixels) p = static_cast<std::uint8_t>(random());
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        int w = width, h = height;
        for (int level = 1; w > 1 || h > 1; ++level) {
            pixels = HalveRgba(pixels, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            EXPECT_EQ(ReadLevel(texture, level, w, h), pixels) << width << "x" << height << " level " << level;
        }
        glDeleteTextures(1, &texture);
    }
}

// A photographed model gets its smaller levels from its finished picture, each the one above
// it halved, as painted pictures do.
TEST_F(RenderTest, AModelPictureHasItsFinishedPictureHalvedInItsSmallerLevels) {
    Engine engine;
    const game::ArtSprites& art = game::ArtSprites::Of(engine.assets);
    const TextureLibrary* library = TextureLibrary::Find(engine.assets);
    ASSERT_NE(library, nullptr);
    const Sprite& hat = art.hats[3];
    engine.scenes.Register(0, [&hat](Scene& s) { s.CreateObject<RectTransform>("picture").AddComponent<Image>().sprite = &hat; });
    engine.scenes.LoadSceneNow(0);
    const Image* image = engine.scenes.activeScene()->FindObjectOfType<Image>();
    ASSERT_NE(image, nullptr);
    UIDrawItem shown;
    shown.image = image;

    GlTextures textures;
    textures.Prepare(*library, renderer().scene(), {shown});
    const GlTextures::Made* made = textures.Get(hat.textureId);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->texture, 0u);
    int w = made->width, h = made->height;
    ASSERT_TRUE(IsPowerOfTwo(w) && IsPowerOfTwo(h)) << w << "x" << h;
    std::vector<std::uint8_t> pixels = ReadLevel(made->texture, 0, w, h);
    int opaque = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) opaque += pixels[i] == 255 ? 1 : 0;
    ASSERT_GT(opaque, w * h / 10) << "the model is in its picture";
    for (int level = 1; w > 1 || h > 1; ++level) {
        pixels = HalveRgba(pixels, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        EXPECT_EQ(ReadLevel(made->texture, level, w, h), pixels) << "level " << level;
    }
}
