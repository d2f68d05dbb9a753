// RenderFixture.cpp -- shared set-up of the render cases.
#include "RenderFixture.hpp"

#include <cstdlib>
#include <string>

#include "engine/platform/window/AssetPaths.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/render/Camera.hpp"

namespace rendertest {

using namespace engine;

// A hidden window and one renderer are made once for the suite and shared by its cases, while a
// case that builds its own scene gets a fresh engine from Draw. That Draw registers the build
// function as scene 0, loads it, ticks once and passes the engine to the other Draw, which renders
// offscreen and reads the pixels back. A missing window makes SetUp skip the case, and a missing
// renderer makes it fail.
std::unique_ptr<GlfwWindow> RenderTest::_window;
std::unique_ptr<GlRenderer> RenderTest::_renderer;

// Four bytes per pixel, row after row: in a picture 90 wide, (45, 80) starts at byte (80 * 90 +
// 45) * 4 = 28980. The point must lie inside the picture, since the index is not checked.
Rgba Picture::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

double Picture::Coverage(const Rgba& colour, int tolerance) const {
    int hits = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) hits += Near(At(x, y), colour, tolerance) ? 1 : 0;
    return static_cast<double>(hits) / (static_cast<double>(width) * height);
}

// Alpha is left out of the comparison, and a difference of exactly `tolerance` still counts as
// near.
bool Near(const Rgba& a, const Rgba& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult ColourIs(const Rgba& actual, const Rgba& expected, int tolerance) {
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

void RenderTest::SetUpTestSuite() {
    WindowOptions hidden;
    hidden.visible = false;
    hidden.width = 32;
    hidden.height = 32;
    hidden.samples = 0;
    std::string error;
    _window = GlfwWindow::Open(hidden, error);
    // Returning with both pointers null is not a failure here: SetUp turns it into a skip for each
    // case.
    if (!_window) return;
    _renderer = std::make_unique<GlRenderer>();
    GlRendererOptions options;
    options.fontPath = FindUiFont();
    if (!_renderer->Init(options, error)) {
        ADD_FAILURE() << "renderer: " << error;
        // Left null so that SetUp's assertion stops each case before it draws with a half-started
        // renderer.
        _renderer.reset();
    }
}

void RenderTest::TearDownTestSuite() {
    // The renderer goes first, while the window that holds its GL context still exists.
    _renderer.reset();
    _window.reset();
}

void RenderTest::SetUp() {
    if (!_window) GTEST_SKIP() << "no display for a GL ES 3 context (run under xvfb-run)";
    ASSERT_TRUE(_renderer) << "the renderer did not start";
}

Picture RenderTest::Draw(const std::function<void(Scene&)>& build, int width, int height) {
    // Replaces the engine of an earlier Draw, so component pointers taken from that scene are no
    // longer valid.
    _engine = std::make_unique<Engine>();
    _engine->screen.width = width;
    _engine->screen.height = height;
    _engine->scenes.Register(0, build);
    _engine->scenes.LoadSceneNow(0);
    _engine->Tick(_engine->FixedStep());
    return Draw(*_engine, width, height);
}

Picture RenderTest::Draw(Engine& engine, int width, int height) {
    Picture p;
    if (!_renderer->CreateOffscreen(width, height, 1)) {
        ADD_FAILURE() << "no offscreen picture";
        // The caller gets a picture of size 0 x 0 with no pixels, which must not be indexed.
        return p;
    }
    _renderer->BindOffscreen();
    _renderer->RenderFrame(engine, width, height, FullView(width, height));
    p.width = width;
    p.height = height;
    p.pixels = _renderer->ReadOffscreen();
    return p;
}

Camera& AddCamera(Scene& scene, const Vec3& position, const Vec3& euler, Color background) {
    auto& obj = scene.CreateObject("camera");
    obj.transform().SetLocalPosition(position);
    obj.transform().SetLocalEulerAngles(euler);
    auto& cam = obj.AddComponent<Camera>();
    cam.backgroundColor = background;
    return cam;
}

MeshRenderer& AddModel(Scene& scene, std::shared_ptr<const Mesh> mesh, const MaterialSlots& materials,
                       const Vec3& position, Transform* parent) {
    auto& obj = scene.CreateObject("model", parent);
    obj.transform().SetLocalPosition(position);
    auto& r = obj.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = materials;
    return r;
}

Material Unlit(Color colour) {
    Material m;
    m.color = colour;
    m.emission = 1.0f;
    m.smoothness = 0.0f;
    return m;
}

std::shared_ptr<const Mesh> StripedQuad(float size, int slots) {
    auto mesh = std::make_shared<Mesh>();
    mesh->submeshes.resize(static_cast<std::size_t>(slots));
    const float h = size * 0.5f;
    for (int i = 0; i < slots; ++i) {
        const float x0 = -h + size * static_cast<float>(i) / static_cast<float>(slots);
        const float x1 = -h + size * static_cast<float>(i + 1) / static_cast<float>(slots);
        // Taken before the strip's corners are added. Strips share no vertices, so with two slots
        // the bases are 0 and 4, and a quad of size 2 is cut at x = -1, 0 and 1.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec2 p : {Vec2(x0, -h), Vec2(x1, -h), Vec2(x1, h), Vec2(x0, h)}) mesh->vertices.push_back({{p.x, p.y, 0}, {0, 0, -1}, {0, 0}});
        mesh->submeshes[static_cast<std::size_t>(i)] = {base, base + 1, base + 2, base, base + 2, base + 3};
    }
    return mesh;
}

}  // namespace rendertest
