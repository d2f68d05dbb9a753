// GlRenderer.hpp -- draws one frame of a running engine: the 3D scene through the main camera,
// then its particles and its screen-space UI, inside a viewport (the whole target, for the front ends).
//
// It only reads the engine's models (mesh renderers, camera, light, canvases, particles), so the
// game does nothing to be drawn. This header is free of GL so front ends and tests stay so too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/gl/Viewport.hpp"

namespace engine {

class Engine;
class GlSceneRenderer;

struct GlRendererOptions {
    std::string fontPath;                          // TrueType font for UI text
    Color letterboxColor{0.04f, 0.05f, 0.07f, 1};  // the bars around the game's view
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GL ES 3 context. On failure `error` says what went wrong.
    bool Init(const GlRendererOptions& options, std::string& error);
    // What started but not fully (a missing font), or "".
    const std::string& warning() const;
    // True when the UI font was read from its baked file, false when it was baked at start-up.
    bool fontFromBakedFile() const;

    // Draws into the bound framebuffer, `target` pixels in size, the game in `viewport`.
    // The UI is laid out afresh first (canvas fit, layout groups); nothing else is changed.
    void RenderFrame(Engine& engine, int targetWidth, int targetHeight, const Viewport& viewport);

    // An offscreen picture to draw frames into instead of the window (screenshots, tests).
    bool CreateOffscreen(int width, int height, int samples = 4);
    void BindOffscreen();
    // The offscreen picture as RGBA8 rows, top row first.
    std::vector<std::uint8_t> ReadOffscreen();
    // Draws to the window again.
    void BindWindow();
    // Waits until the GPU has finished everything drawn so far (for timing).
    void Finish();

    GlSceneRenderer& scene();

    // What the last frame cost and what the GPU holds, for tests and benchmarks.
    struct Stats {
        int drawCalls = 0;       // of the last frame's 3D pass
        int meshUploads = 0;     // since start
        std::size_t meshesCached = 0;
        int particles = 0;       // drawn in the last frame
        int uiGraphics = 0;      // images and texts drawn in the last frame
        int uiDrawCalls = 0;
        int texturesMade = 0;    // of the engine's texture library
    };
    Stats stats() const;
    // Frees GPU copies of meshes that no longer exist (done every couple of seconds anyway).
    void EvictDeadMeshes();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
