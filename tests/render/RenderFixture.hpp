// RenderFixture.hpp -- a hidden GL ES window and a renderer drawing into a small offscreen
// picture, plus pixel helpers. GL cases skip themselves when no display can be opened.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/window/GlfwWindow.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/gl/GlRenderer.hpp"

namespace rendertest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A picture read back from the renderer, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    // (x, y) counted from the top left, as in an image file.
    Rgba At(int x, int y) const;
    // Fraction of pixels within `tolerance` of `colour` (per channel).
    double Coverage(const Rgba& colour, int tolerance = 8) const;
};

bool Near(const Rgba& a, const Rgba& b, int tolerance = 8);
::testing::AssertionResult ColourIs(const Rgba& actual, const Rgba& expected, int tolerance = 8);

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Builds a scene with `build` on a width x height screen, runs one frame and draws it into
    // a picture of that size.
    Picture Draw(const std::function<void(engine::Scene&)>& build, int width = 90, int height = 160);
    // Draws the current state of an engine already built, over the whole picture.
    Picture Draw(engine::Engine& engine, int width, int height);

    static engine::GlRenderer& renderer() { return *_renderer; }

    static std::unique_ptr<engine::GlfwWindow> _window;
    static std::unique_ptr<engine::GlRenderer> _renderer;
    std::unique_ptr<engine::Engine> _engine;
};

// Scene pieces for the cases.
engine::Camera& AddCamera(engine::Scene& scene, const engine::Vec3& position, const engine::Vec3& euler = {0, 0, 0},
                          engine::Color background = {0, 0, 0, 1});
engine::MeshRenderer& AddModel(engine::Scene& scene, std::shared_ptr<const engine::Mesh> mesh,
                               const engine::MaterialSlots& materials, const engine::Vec3& position,
                               engine::Transform* parent = nullptr);
// An unlit material shows exactly its colour, which lets cases compare pixels exactly.
engine::Material Unlit(engine::Color colour);
// A square facing -Z (towards a camera on the -Z side), `size` wide, split into `slots`
// vertical strips, strip i in submesh i, left to right as seen from that camera.
std::shared_ptr<const engine::Mesh> StripedQuad(float size, int slots);

}  // namespace rendertest
