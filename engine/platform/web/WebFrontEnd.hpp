// WebFrontEnd.hpp -- runs an engine in a browser page: a WebGL 2 canvas at the device's pixel
// ratio, frames driven by the browser, one finger or the mouse as the primary pointer, OpenAL
// sound (Web Audio underneath) unlocked by the first touch, the vibration call for haptics, and
// no frames while the page is hidden, and the phone's safe area as the page measures it
// (Module.safeAreaInsets, canvas pixels) in the engine's screen facts. The caller builds the
// engine (scenes, prefs) first.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/gl/Viewport.hpp"

namespace engine {

class Engine;
class GlRenderer;
class TouchPointerSource;

struct WebFrontEndOptions {
    std::string canvas = "#canvas";                 // CSS selector of the page's canvas
    std::string fontPath = "/fonts/Comfortaa-Bold.ttf";  // in the packed files
};

class WebFrontEnd {
public:
    // Longest frame the game is told about, as in the window: a stall becomes one long step.
    static constexpr float kMaxDeltaTime = 0.1f;

    // Starts the frame loop and returns at once; the browser calls the frames from then on and
    // the front end lives as long as the page. Null, with `error` set and the page told, when the
    // browser offers no WebGL 2 or the renderer cannot start.
    static WebFrontEnd* Start(Engine& engine, const WebFrontEndOptions& options, std::string& error);

    // Pixels of the game's view (origin bottom left) as CSS pixels of the page (origin top left).
    Vec2 ViewToCss(Vec2 view) const;
    int framesDrawn() const { return _framesDrawn; }
    bool running() const { return _running; }

private:
    WebFrontEnd(Engine& engine, WebFrontEndOptions options);
    bool Init(std::string& error);
    void ListenToPage();
    void Frame();
    void FitCanvas();
    Vec2 CanvasToView(double cssX, double cssY) const;
    void SetRunning(bool running);

    static void OnFrame(void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    Engine& _engine;
    WebFrontEndOptions _options;
    std::unique_ptr<GlRenderer> _renderer;
    TouchPointerSource* _pointer = nullptr;  // owned by the engine's input
    Viewport _viewport;
    int _framebufferWidth = 0, _framebufferHeight = 0;
    double _cssWidth = 0, _cssHeight = 0, _pixelRatio = 0;
    double _lastFrame = -1;  // seconds; -1 after start and after a pause
    int _framesDrawn = 0;
    bool _running = false;
};

}  // namespace engine
