// OffscreenFrames.cpp -- a hidden window, an offscreen picture and PNG output.
#include "engine/platform/window/OffscreenFrames.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/window/AssetPaths.hpp"
#include "engine/platform/window/GlfwWindow.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "engine/render/gl/PngWriter.hpp"

namespace engine {

OffscreenFrames::OffscreenFrames() = default;
OffscreenFrames::~OffscreenFrames() {
    _renderer.reset();  // its GL objects go while the context still lives
    _window.reset();
}

bool OffscreenFrames::Open(Engine& engine, int width, int height, std::string& error) {
    WindowOptions hidden;
    hidden.visible = false;
    hidden.resizable = false;
    hidden.samples = 0;  // the offscreen picture has its own multisampling
    hidden.width = 64;
    hidden.height = 64;
    _window = GlfwWindow::Open(hidden, error);
    if (!_window) return false;
    _renderer = std::make_unique<GlRenderer>();
    GlRendererOptions options;
    options.fontPath = FindUiFont();
    if (!_renderer->Init(options, error)) {
        error = "the renderer failed to start: " + error;
        return false;
    }
    if (!_renderer->warning().empty()) engine.log.Warning("Render: " + _renderer->warning());
    if (!_renderer->CreateOffscreen(width, height)) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " offscreen picture";
        return false;
    }
    _width = width;
    _height = height;
    // The game fills the picture as it fills a window of that shape; scripted moves aim at
    // cells and slots through the camera, so they land the same at any size.
    engine.screen.width = width;
    engine.screen.height = height;
    return true;
}

void OffscreenFrames::Draw(Engine& engine) {
    _renderer->BindOffscreen();
    _renderer->RenderFrame(engine, _width, _height, FullView(_width, _height));
    // Nothing is ever shown, so nothing else would make the driver catch up: without this wait
    // frames queue without end and memory climbs with every one.
    _renderer->Finish();
    ++_frames;
}

bool OffscreenFrames::Save(const std::string& path, std::string& error) {
    if (WritePng(path, _width, _height, _renderer->ReadOffscreen())) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace engine
