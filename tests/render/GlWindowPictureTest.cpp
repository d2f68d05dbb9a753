// GlWindowPictureTest.cpp -- a window's frame, drawn multisampled and resolved into the
// window's colour-only framebuffer, has the pixels of the same frame drawn offscreen.
#include "RenderFixture.hpp"

#include "engine/platform/window/ScreenView.hpp"
#include "engine/render/gl/GlRenderTarget.hpp"
#include "engine/render/gl/GlWindowPicture.hpp"

using namespace engine;
using namespace rendertest;

namespace {

const Material kRedM = Unlit({1, 0, 0, 1}), kGreenM = Unlit({0, 1, 0, 1}), kPaleM = Unlit({0.6f, 0.8f, 1, 0.5f});

// A slanted striped square over a half-transparent one: slanted edges are where
// multisampling shows, and blending is part of the frame.
void SlantedStripes(Scene& s) {
    AddCamera(s, {0, 0, -5}, {0, 0, 0}, {0.1f, 0.1f, 0.2f, 1});
    AddModel(s, StripedQuad(2.4f, 2), {&kRedM, &kGreenM}, {0, 0, 0}).transform().SetLocalEulerAngles({0, 0, 27});
    AddModel(s, StripedQuad(1.2f, 1), {&kPaleM}, {0.4f, -0.3f, -0.5f}).transform().SetLocalEulerAngles({0, 0, -12});
}

}  // namespace

TEST_F(RenderTest, AWindowFrameHasThePixelsOfTheSameFrameDrawnOffscreen) {
    const int w = static_cast<int>(_window->FramebufferSize().x), h = static_cast<int>(_window->FramebufferSize().y);
    ASSERT_GT(w * h, 0);
    for (int samples : {1, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        Engine engine;
        engine.screen.width = w;
        engine.screen.height = h;
        engine.scenes.Register(0, SlantedStripes);
        engine.scenes.LoadSceneNow(0);
        engine.Tick(engine.FixedStep());

        ASSERT_TRUE(renderer().CreateOffscreen(w, h, samples));
        renderer().BindOffscreen();
        renderer().RenderFrame(engine, w, h, FullView(w, h));
        const std::vector<std::uint8_t> offscreen = renderer().ReadOffscreen();

        GlWindowPicture picture;
        picture.DrawFrame(renderer(), engine, w, h, FullView(w, h), samples);
        const std::vector<std::uint8_t> window = ReadFramebuffer(0, 0, w, h);

        ASSERT_EQ(window.size(), offscreen.size());
        int differing = 0, blended = 0;
        for (std::size_t i = 0; i < window.size(); i += 4) {
            // The window's framebuffer may keep no alpha: colour only.
            if (window[i] != offscreen[i] || window[i + 1] != offscreen[i + 1] || window[i + 2] != offscreen[i + 2]) ++differing;
            // Red and green at once: an edge between stripes, or the pale square over them.
            if (offscreen[i] > 20 && offscreen[i + 1] > 20 && offscreen[i] < 235) ++blended;
        }
        EXPECT_EQ(differing, 0) << "of " << w * h << " pixels";
        EXPECT_GT(blended, 0) << "the frame has no mixed pixels to compare";
    }
    renderer().BindWindow();
}
