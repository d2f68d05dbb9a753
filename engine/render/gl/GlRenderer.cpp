// GlRenderer.cpp -- frame composition: letterbox, scene, particles, UI.
#include "engine/render/gl/GlRenderer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/gl/GlRenderTarget.hpp"
#include "engine/render/gl/GlParticleRenderer.hpp"
#include "engine/render/gl/GlSceneRenderer.hpp"
#include "engine/render/gl/GlTextures.hpp"
#include "engine/render/gl/GlUiRenderer.hpp"
#include "engine/render/TextureLibrary.hpp"

namespace engine {

// Composes a frame from the scene, particle and UI renderers, which live here together with the
// textures and an optional offscreen target. After Init, RenderFrame gathers the UI items, clears
// the target to the bar colour, draws scene and particles inside the viewport and puts the UI on
// top. It draws into whichever framebuffer is bound, so BindOffscreen or BindWindow chooses the
// destination beforehand, and ReadOffscreen fetches the offscreen picture afterwards.
struct GlRenderer::Impl {
    GlRendererOptions options;
    GlSceneRenderer scene;
    GlParticleRenderer particles;
    GlTextures textures;
    GlUiRenderer ui;
    std::string warning;
    std::unique_ptr<GlRenderTarget> offscreen;
    int frames = 0;
};

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

GlSceneRenderer& GlRenderer::scene() { return _impl->scene; }

GlRenderer::Stats GlRenderer::stats() const {
    GlSceneRenderer& s = _impl->scene;
    // The values are matched to the fields of Stats by position, so the two orders must change
    // together.
    return {s.drawCallsLastFrame(), s.meshes().uploads(), s.meshes().size(), _impl->particles.particlesLastFrame(),
            _impl->ui.graphicsLastFrame(), _impl->ui.drawCallsLastFrame(), _impl->textures.made()};
}

void GlRenderer::EvictDeadMeshes() { _impl->scene.meshes().EvictExpired(); }

bool GlRenderer::Init(const GlRendererOptions& options, std::string& error) {
    _impl->options = options;
    // Stops at the first part that fails, leaving the later ones uninitialised. The UI also gets
    // the warning string, kept apart from the error.
    return _impl->scene.Init(error) && _impl->particles.Init(error) && _impl->ui.Init(options.fontPath, error, _impl->warning);
}

const std::string& GlRenderer::warning() const { return _impl->warning; }
bool GlRenderer::fontFromBakedFile() const { return _impl->ui.fontFromBakedFile(); }

void GlRenderer::RenderFrame(Engine& engine, int targetWidth, int targetHeight, const Viewport& viewport) {
    Impl& m = *_impl;
    engine.ui.Refresh();  // layout as of now, after everything the frame changed
    // Collect comes before PaintAhead and Prepare because both work from the items of this frame.
    m.ui.Collect(engine);
    // Only the pictures this frame shows are made: the first frame no longer photographs
    // every hat and paints every icon. Those still to be painted are painted while the scene
    // is drawn, and go up to GL just before the UI that shows them.
    const TextureLibrary* library = TextureLibrary::Find(engine.assets);
    if (library) m.textures.PaintAhead(*library, m.ui.items());
    // Clearing obeys the scissor rectangle, so it has to be off for the bars to cover the whole
    // target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetWidth, targetHeight);
    const Color& bars = m.options.letterboxColor;
    glClearColor(bars.r, bars.g, bars.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With no room for a picture only the bars are drawn, yet the textures announced to PaintAhead
    // still go through Prepare.
    if (viewport.width <= 0 || viewport.height <= 0) {
        if (library) m.textures.Prepare(*library, m.scene, m.ui.items());
        return;
    }

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The viewport doesn't limit glClear; the scissor does. In a target 1000 wide, a viewport 500
    // wide at x 250 keeps 250 pixels of bar on each side.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    const Camera* camera = engine.mainCamera;
    // Black without a camera. A disabled camera still supplies its background, though the scene is
    // not drawn.
    const Color sky = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Scene* scene = engine.scenes.activeScene();
    if (camera && scene && camera->isActiveAndEnabled()) {
        const CameraView view{camera->ViewMatrix(), camera->ProjectionMatrix(), camera->transform().position()};
        m.scene.DrawScene(*scene, view);
        // Needs the depth left by DrawScene, so that solid objects hide the particles behind them.
        m.particles.Draw(*scene, view);
    }
    if (library) m.textures.Prepare(*library, m.scene, m.ui.items());
    m.ui.Draw(engine, m.textures);
    glDisable(GL_SCISSOR_TEST);
    // Meshes that died since the last sweep free their GPU copies now and then.
    if (++m.frames % 120 == 0) m.scene.meshes().EvictExpired();
}

bool GlRenderer::CreateOffscreen(int width, int height, int samples) {
    _impl->offscreen = std::make_unique<GlRenderTarget>();
    if (_impl->offscreen->Create(width, height, samples)) return true;
    // Dropping the incomplete target makes BindOffscreen do nothing and ReadOffscreen return an
    // empty vector.
    _impl->offscreen.reset();
    return false;
}

void GlRenderer::BindOffscreen() {
    if (_impl->offscreen) _impl->offscreen->Bind();
}

std::vector<std::uint8_t> GlRenderer::ReadOffscreen() {
    return _impl->offscreen ? _impl->offscreen->ReadPixels() : std::vector<std::uint8_t>{};
}

void GlRenderer::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// Blocks until GL has carried out the commands issued so far.
void GlRenderer::Finish() { glFinish(); }

}  // namespace engine
