// FrameTest.cpp -- the frame around the scene: the camera's clear colour to every edge, and a
// picture written as PNG reading back the same.
#include "RenderFixture.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/gl/PngWriter.hpp"
#include "stb_image.h"

using namespace engine;
using namespace rendertest;

// Draws a bare scene at a square, a wide and a tall size and checks the outermost rows and columns
// for the clear colour, so a bar along a side fails. The other tests send pixels through WritePng:
// one decodes the file and compares every byte, the last passes data and paths that must be
// refused and runs without the render fixture.
TEST_F(RenderTest, TheCameraClearColourFillsPicturesOfEveryShapeToTheEdges) {
    // 0.5 * 255 is 127.5, which may land on 127 or 128; the checks below allow a difference of 2.
    const Rgba sky{0, 128, 255, 255};
    for (const auto& [w, h] : {std::pair{200, 200}, std::pair{320, 180}, std::pair{90, 200}}) {
        const Picture p = Draw([](Scene& s) { AddCamera(s, {0, 0, -5}, {0, 0, 0}, {0.0f, 0.5f, 1.0f, 1.0f}); }, w, h);
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1}) ASSERT_TRUE(ColourIs(p.At(x, y), sky, 2)) << w << "x" << h << " at " << x << "," << y;
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1}) ASSERT_TRUE(ColourIs(p.At(x, y), sky, 2)) << w << "x" << h << " at " << x << "," << y;
    }
}

TEST_F(RenderTest, APictureWrittenAsPngReadsBackPixelForPixel) {
    static const Material red = Unlit({1, 0, 0, 1});
    const Picture p = Draw([](Scene& s) {
        AddCamera(s, {0, 0, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
        AddModel(s, StripedQuad(1.0f, 1), {&red}, {0.5f, 1.0f, 0});
    });
    const auto path = (std::filesystem::temp_directory_path() / "milliner_frame_test.png").string();
    ASSERT_TRUE(WritePng(path, p.width, p.height, p.pixels));
    int w = 0, h = 0, channels = 0;
    // Asking for four channels, whatever the file holds, lines the decoded bytes up with p.pixels.
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, p.width);
    EXPECT_EQ(h, p.height);
    EXPECT_TRUE(std::equal(p.pixels.begin(), p.pixels.end(), back));
    stbi_image_free(back);
    std::remove(path.c_str());
}

TEST(PngWriter, RefusesPicturesItCannotWrite) {
    // 4 x 4 pixels of 4 bytes need 64; this holds 63, the largest size that is still too small.
    const std::vector<std::uint8_t> tooShort(4 * 4 * 4 - 1);
    EXPECT_FALSE(WritePng((std::filesystem::temp_directory_path() / "milliner_short.png").string(), 4, 4, tooShort));
    EXPECT_FALSE(WritePng("/nonexistent-dir/milliner.png", 1, 1, {0, 0, 0, 255}));
    // Only a regular file is replaced: a FIFO is not waited on, a link not written through.
    const auto dir = std::filesystem::temp_directory_path() / ("milliner-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so a
    // writer that waited would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    EXPECT_FALSE(WritePng((dir / "fifo.png").string(), 1, 1, {0, 0, 0, 255}));
    // The temporary stream closes with this statement, so the text is written before the link is
    // tried.
    std::ofstream(dir / "victim") << "kept";
    std::filesystem::create_symlink(dir / "victim", dir / "link.png");
    EXPECT_FALSE(WritePng((dir / "link.png").string(), 1, 1, {0, 0, 0, 255}));
    std::ifstream victim(dir / "victim");
    std::string kept;
    victim >> kept;
    EXPECT_EQ(kept, "kept");
    std::filesystem::remove_all(dir);
}
