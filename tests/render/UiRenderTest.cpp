// UiRenderTest.cpp -- the UI over the scene: colours and group alpha, draw order, rounded
// corners, pictures the right way up, model pictures, and text inside its rectangle.
#include "RenderFixture.hpp"

#include <atomic>
#include <thread>

#include "engine/core/Assets.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/art/ArtSprites.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// Builds small canvas scenes, draws each one to a picture of 108 by 192 pixels and compares single
// pixels or pixel counts with what the layout predicts. A test hands Draw a function that adds a
// camera and a canvas tree through Root, Element and AddImage, then reads the result with
// AtCanvas, ColourIs and InkIn or from the renderer's counters. Canvas points count up from the
// bottom left and picture rows down from the top, so AtCanvas flips y: {200, 960} is pixel (20,
// 95). The last test draws nothing and checks sprites against the texture library.
constexpr int kW = 108, kH = 192;  // a tenth of the canvas: one pixel is ten canvas units

// The cast holds because the object is created with a RectTransform as its transform; a test's
// elements hang below the one returned.
RectTransform& Root(Scene& s) {
    auto& obj = s.CreateObject<RectTransform>("canvas");
    obj.AddComponent<Canvas>();
    return static_cast<RectTransform&>(obj.transform());
}

// An element centred at `centre` (canvas units from the bottom left) of `size` units.
RectTransform& Element(Scene& s, Transform& parent, Vec2 centre, Vec2 size) {
    auto& rt = static_cast<RectTransform&>(s.CreateObject<RectTransform>("element", &parent).transform());
    // With both anchors on the parent's bottom left corner, the size delta is the whole size and
    // the anchored position is the centre: 600 x 400 at {540, 960} covers x 240..840 and y
    // 760..1160.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return rt;
}

// The image keeps the sprite's address, so the sprite has to live until the last frame that shows
// it. With null the image is a plain rectangle of its colour.
Image& AddImage(Scene& s, Transform& parent, Vec2 centre, Vec2 size, Color color, const Sprite* sprite = nullptr) {
    Image& image = Element(s, parent, centre, size).gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

// Picture pixel of a canvas point (units from the bottom left).
Rgba AtCanvas(const Picture& p, Vec2 unit) { return p.At(static_cast<int>(unit.x / 10), kH - 1 - static_cast<int>(unit.y / 10)); }

// Counts bright pixels in picture coordinates, rows from the top, with x1 and y1 left out so that
// adjoining ranges share no pixel. Red alone is enough because the text is white on black.
int InkIn(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.At(x, y).r > 128 ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(RenderTest, ImagesShowTheirColourTimesTheGroupAlphaLaterSiblingsOnTop) {
    const Picture p = Draw(
        [](Scene& s) {
            AddCamera(s, {0, 0, -5});
            RectTransform& root = Root(s);
            AddImage(s, root, {300, 960}, {400, 400}, {1, 0, 0, 1});
            AddImage(s, root, {400, 960}, {200, 200}, {0, 0, 1, 1});  // later: over the red one
            Image& faded = AddImage(s, root, {800, 400}, {300, 300}, {0, 1, 0, 1});
            // The image's own alpha stays 1, so the halving checked below can come only from the
            // group.
            faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
        },
        kW, kH);
    EXPECT_TRUE(ColourIs(AtCanvas(p, {200, 960}), {255, 0, 0, 255}));
    // Red covers x 100..500 and blue x 300..500, so this point lies in both and shows which was
    // drawn last; x 200 above lies in red alone.
    EXPECT_TRUE(ColourIs(AtCanvas(p, {420, 960}), {0, 0, 255, 255}));
    // Half of green over black is 127.5, which holds when blending works on the stored values and
    // not in linear light.
    EXPECT_TRUE(ColourIs(AtCanvas(p, {800, 400}), {0, 128, 0, 255}, 3));
    EXPECT_TRUE(ColourIs(AtCanvas(p, {800, 1500}), {0, 0, 0, 255}, 0)) << "nothing drawn outside the images";
}

TEST_F(RenderTest, RoundedPanelsLeaveTheirCornersClear) {
    const Picture p = Draw(
        [](Scene& s) {
            AddCamera(s, {0, 0, -5});
            const game::ArtSprites& art = game::ArtSprites::Of(s.engine().assets);
            AddImage(s, Root(s), {540, 960}, {600, 400}, {1, 1, 1, 1}, &art.panel);  // corner radius 36 units
        },
        kW, kH);
    // The panel spans x 240..840, y 760..1160.
    EXPECT_TRUE(ColourIs(AtCanvas(p, {540, 960}), {255, 255, 255, 255}));
    EXPECT_TRUE(ColourIs(AtCanvas(p, {260, 960}), {255, 255, 255, 255})) << "edges stay straight";
    // The corner's circle is centred at (276, 796). This point is 31 units from it on each axis,
    // about 44 in all, so it lies outside the radius of 36, but by less than a pixel, hence the
    // wide tolerance.
    EXPECT_TRUE(ColourIs(AtCanvas(p, {245, 765}), {0, 0, 0, 255}, 40)) << "the corner is cut round";
    EXPECT_TRUE(ColourIs(AtCanvas(p, {835, 1155}), {0, 0, 0, 255}, 40));
}

TEST_F(RenderTest, PixelPicturesAreDrawnTheRightWayUp) {
    const Picture p = Draw(
        [](Scene& s) {
            AddCamera(s, {0, 0, -5});
            // 2 x 2 pixels, top row first: red, green / blue, white.
            static Sprite sprite;
            // The sprite is static because the image still points at it after this function
            // returns. Its texture id comes from this engine's library, so it is set on every
            // build.
            sprite.textureId = TextureLibrary::Of(s.engine().assets)
                                   .AddPixels("quadrants", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
            sprite.size = {2, 2};
            AddImage(s, Root(s), {540, 960}, {800, 800}, {1, 1, 1, 1}, &sprite);
        },
        kW, kH);
    // The image covers x 140..940 and y 560..1360, so each source pixel fills 400 units. The four
    // points sit 110 units in from the outer edges, away from the middle where neighbouring
    // colours may mix.
    EXPECT_TRUE(ColourIs(AtCanvas(p, {250, 1250}), {255, 0, 0, 255}, 12)) << "top left";
    EXPECT_TRUE(ColourIs(AtCanvas(p, {830, 1250}), {0, 255, 0, 255}, 12)) << "top right";
    EXPECT_TRUE(ColourIs(AtCanvas(p, {250, 670}), {0, 0, 255, 255}, 12)) << "bottom left";
    EXPECT_TRUE(ColourIs(AtCanvas(p, {830, 670}), {255, 255, 255, 255}, 12)) << "bottom right";
}

// Panels, plain rectangles and text sample no picture, so they join whatever batch is open:
// draws break only where the picture changes, and the order on screen stays the item order.
TEST_F(RenderTest, UiDrawsBreakOnlyWhereThePictureChanges) {
    struct Case {
        const char* what;
        bool otherPictureBetween;
        int draws;
    };
    // In the first case red is the only picture sampled, so all five items make one draw. In the
    // second the order is red, blue, red, and the last red cannot join the first without jumping
    // over blue: three draws.
    for (const Case& c : {Case{"one picture around a panel, a rectangle and text", false, 1},
                          Case{"another picture between", true, 3}}) {
        const Picture p = Draw(
            [&c](Scene& s) {
                AddCamera(s, {0, 0, -5});
                TextureLibrary& lib = TextureLibrary::Of(s.engine().assets);
                static Sprite red, blue;
                red.textureId = lib.AddPixels("red", 2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
                blue.textureId = lib.AddPixels("blue", 2, 2, std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
                red.size = blue.size = {2, 2};
                RectTransform& root = Root(s);
                AddImage(s, root, {300, 1500}, {300, 300}, {1, 1, 1, 1}, &red);
                AddImage(s, root, {400, 1500}, {200, 200}, {0, 1, 0, 1});  // over the red picture
                AddImage(s, root, {540, 960}, {300, 200}, {1, 1, 1, 1}, &game::ArtSprites::Of(s.engine().assets).panel);
                Text& t = Element(s, root, {540, 600}, {800, 200}).gameObject().AddComponent<Text>();
                t.text = "Level";
                t.fontSize = 100;
                if (c.otherPictureBetween) AddImage(s, root, {800, 1500}, {200, 200}, {1, 1, 1, 1}, &blue);
                AddImage(s, root, {800, 300}, {300, 300}, {1, 1, 1, 1}, &red);
            },
            kW, kH);
        EXPECT_EQ(renderer().stats().uiDrawCalls, c.draws) << c.what;
        EXPECT_TRUE(ColourIs(AtCanvas(p, {200, 1500}), {255, 0, 0, 255}, 2)) << c.what;
        // x 420 is inside both the red picture (150..450) and the green rectangle (300..500), so a
        // batch that changed the item order would show red here.
        EXPECT_TRUE(ColourIs(AtCanvas(p, {420, 1500}), {0, 255, 0, 255}, 0)) << c.what << ": later items stay on top";
        EXPECT_TRUE(ColourIs(AtCanvas(p, {540, 960}), {255, 255, 255, 255}, 0)) << c.what;
        EXPECT_TRUE(ColourIs(AtCanvas(p, {800, 300}), {255, 0, 0, 255}, 2)) << c.what;
        if (c.otherPictureBetween) {
            EXPECT_TRUE(ColourIs(AtCanvas(p, {800, 1500}), {0, 0, 255, 255}, 2)) << c.what;
        }
    }
}

// A painted picture is painted once, the first time a frame shows it, beside the scene's
// drawing (on a thread of the renderer's), and shows what was painted.
TEST_F(RenderTest, PaintedPicturesArePaintedOnceBesideTheFrameAndShown) {
    // Statics let the paint function, which captures nothing, report back to the test. The counter
    // is atomic because it is raised on another thread.
    static std::atomic<int> paints{0};
    static std::thread::id painter;
    // Statics outlive the test, so a repeated run in one process would otherwise start from the
    // old count.
    paints = 0;
    const Picture p = Draw(
        [](Scene& s) {
            AddCamera(s, {0, 0, -5});
            static Sprite sprite;
            sprite.textureId = TextureLibrary::Of(s.engine().assets).AddPainted("painted", 4, 4, [] {
                ++paints;
                painter = std::this_thread::get_id();
                std::vector<std::uint8_t> rgba;
                for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {0, 200, 100, 255});
                return rgba;
            });
            sprite.size = {4, 4};
            AddImage(s, Root(s), {540, 960}, {600, 600}, {1, 1, 1, 1}, &sprite);
        },
        kW, kH);
    EXPECT_TRUE(ColourIs(AtCanvas(p, {540, 960}), {0, 200, 100, 255}, 2));
    EXPECT_EQ(paints, 1);
    EXPECT_NE(painter, std::this_thread::get_id()) << "painted beside the frame, not on the drawing thread";
    // Draws the same engine again without rebuilding the scene, so a second paint could only come
    // from the renderer.
    Draw(*_engine, kW, kH);
    EXPECT_EQ(paints, 1) << "a picture made once is not painted again";
}

TEST_F(RenderTest, HatPicturesShowTheModelOnAClearBackground) {
    const Picture p = Draw(
        [](Scene& s) {
            AddCamera(s, {0, 0, -5});
            const game::ArtSprites& art = game::ArtSprites::Of(s.engine().assets);
            AddImage(s, Root(s), {540, 960}, {800, 800}, {1, 1, 1, 1}, &art.hats[3]);  // the blue top hat
        },
        kW, kH);
    // Only the picture shown is made: the other hats and the icons wait until something shows them.
    EXPECT_EQ(renderer().stats().texturesMade, 1);
    // The image's corner is at {140, 1360}; 20 units inside it the black background must show
    // through exactly.
    EXPECT_TRUE(ColourIs(AtCanvas(p, {160, 1340}), {0, 0, 0, 255}, 0)) << "the picture's corner is transparent";
    int blue = 0;
    // Black, white and greys have equal channels and do not count. The picture covers 80 x 80 =
    // 6400 pixels, so the 400 asked for is a sixteenth of it.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) blue += p.At(x, y).b > p.At(x, y).r + 40 ? 1 : 0;
    EXPECT_GT(blue, 400) << "the hat fills a good part of its picture";
}

TEST_F(RenderTest, TextIsDrawnInsideItsRectangleAtItsAlignment) {
    if (!renderer().warning().empty()) GTEST_SKIP() << renderer().warning();
    auto label = [](TextAnchor anchor) {
        // Takes the anchor by value, since this function runs after label has returned.
        return [anchor](Scene& s) {
            AddCamera(s, {0, 0, -5});
            // A wide box, x 140..940, y 860..1060 (pixels 14..94, rows 93..113).
            Text& t = Element(s, Root(s), {540, 960}, {800, 200}).gameObject().AddComponent<Text>();
            t.text = "Level: 12";
            t.fontSize = 100;
            t.color = {1, 1, 1, 1};
            t.alignment = anchor;
        };
    };
    const Picture left = Draw(label(TextAnchor::MiddleLeft), kW, kH);
    const Picture right = Draw(label(TextAnchor::MiddleRight), kW, kH);
    for (const Picture* p : {&left, &right}) {
        EXPECT_GT(InkIn(*p, 14, 93, 94, 113), 60) << "the label has ink";
        EXPECT_EQ(InkIn(*p, 0, 0, kW, 90) + InkIn(*p, 0, 116, kW, kH), 0) << "no ink above or below its line";
    }
    // Column 54 is the middle of the box's 14..94. Asking for twice the ink on one side still lets
    // the label reach a little over the middle.
    EXPECT_GT(InkIn(left, 14, 93, 54, 113), InkIn(left, 54, 93, 94, 113) * 2) << "left aligned";
    EXPECT_GT(InkIn(right, 54, 93, 94, 113), InkIn(right, 14, 93, 54, 113) * 2) << "right aligned";
}

TEST(ArtSprites, ContentNamesFindTheirPictures) {
    Assets assets;
    const game::ArtSprites& art = game::ArtSprites::Of(assets);
    EXPECT_EQ(&game::ArtSprites::Of(assets), &art) << "built once per engine";
    EXPECT_EQ(art.Find("hat_0"), &art.hats[0]);
    EXPECT_EQ(art.Find("hat_10"), &art.hats[10]);
    EXPECT_EQ(art.Find("tick_badge"), &art.tickBadge);
    // The hat names try an index above the highest one found, no digits, a letter and a negative
    // number; each has to give null rather than reach into the array.
    for (const char* unknown : {"hat_11", "hat_", "hat_x", "hat_-1", "Tick", ""}) EXPECT_EQ(art.Find(unknown), nullptr) << unknown;
    // Every picture has a texture of its own in the engine's library.
    const TextureLibrary* lib = TextureLibrary::Find(assets);
    // Ends the test on null, since the checks below dereference the library.
    ASSERT_NE(lib, nullptr);
    for (const auto& hat : art.hats) EXPECT_EQ(lib->Get(hat.textureId)->kind, TextureEntry::Kind::Model);
    EXPECT_EQ(lib->Get(art.panel.textureId)->kind, TextureEntry::Kind::Rounded);
    EXPECT_EQ(lib->Get(art.gear.textureId)->kind, TextureEntry::Kind::Pixels);
}
