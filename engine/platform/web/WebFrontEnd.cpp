// WebFrontEnd.cpp -- the page's canvas, events and frame loop.
#include "engine/platform/web/WebFrontEnd.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/openal/OpenAlAudioBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/TouchPointerSource.hpp"
#include "engine/platform/window/ScreenView.hpp"
#include "engine/platform/web/VibrationHapticsBackend.hpp"
#include "engine/render/gl/GlRenderer.hpp"

namespace engine {

namespace {

// The page shows `text` in place of the game (no WebGL 2, a renderer that cannot start).
EM_JS(void, milliner_page_failed, (const char* text), {
    const message = UTF8ToString(text);
    if (Module.onFailure) Module.onFailure(message);
});

// The page hides its loading indicator and notes the time of the first drawn frame.
EM_JS(void, milliner_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// Browsers start Web Audio suspended until the player touches the page: resume every OpenAL
// context on the first touch, click or key, and again after the page comes back.
EM_JS(void, milliner_audio_unlock_on_gesture, (), {
    const resume = () => {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (const id in AL.contexts) {
            const c = AL.contexts[id];
            if (c && c.audioCtx && c.audioCtx.state !== 'running') c.audioCtx.resume().catch(() => {});
        }
    };
    for (const type of ['touchend', 'pointerup', 'mouseup', 'keydown', 'click'])
        window.addEventListener(type, resume, {capture: true, passive: true});
});

}  // namespace

WebFrontEnd::WebFrontEnd(Engine& engine, WebFrontEndOptions options) : _engine(engine), _options(std::move(options)) {}

WebFrontEnd* WebFrontEnd::Start(Engine& engine, const WebFrontEndOptions& options, std::string& error) {
    auto* front = new WebFrontEnd(engine, options);  // lives as long as the page
    if (!front->Init(error)) {
        milliner_page_failed(error.c_str());
        delete front;
        return nullptr;
    }
    front->ListenToPage();
    front->SetRunning(true);
    return front;
}

bool WebFrontEnd::Init(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(_options.canvas.c_str(), &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "This game needs WebGL 2, which this browser does not offer.";
        return false;
    }
    FitCanvas();
    _renderer = std::make_unique<GlRenderer>();
    GlRendererOptions options;
    options.fontPath = _options.fontPath;
    if (!_renderer->Init(options, error)) {
        error = "The game could not start its drawing: " + error;
        return false;
    }
    if (!_renderer->warning().empty()) {
        _engine.log.Warning("Render: " + _renderer->warning());
    } else {
        // Baking the font holds up the first frame; the page's package should carry it baked.
        _engine.log.Info(_renderer->fontFromBakedFile() ? "Render: UI font read from its baked file"
                                                        : "Render: UI font baked as the page loads (no baked file matches it)");
    }
    OpenAlAudioBackend::Install(_engine.audio, _engine.log);
    milliner_audio_unlock_on_gesture();
    _engine.haptics.SetBackend(std::make_unique<VibrationHapticsBackend>());
    auto pointer = std::make_unique<TouchPointerSource>();
    _pointer = pointer.get();
    _engine.input.SetSource(std::move(pointer));
    return true;
}

void WebFrontEnd::ListenToPage() {
    const char* canvas = _options.canvas.c_str();
    // Touches on the canvas are the game's: taking them keeps the page from scrolling, zooming
    // and making up mouse events.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

void WebFrontEnd::SetRunning(bool running) {
    if (running == _running) return;
    _running = running;
    if (!running) {
        emscripten_cancel_main_loop();
        return;
    }
    _lastFrame = -1;  // the time spent hidden is not game time
    emscripten_set_main_loop_arg(OnFrame, this, 0, EM_FALSE);
}

void WebFrontEnd::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    if (cssWidth == _cssWidth && cssHeight == _cssHeight && ratio == _pixelRatio) return;
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    _pixelRatio = ratio;
    _framebufferWidth = static_cast<int>(std::lround(cssWidth * ratio));
    _framebufferHeight = static_cast<int>(std::lround(cssHeight * ratio));
    emscripten_set_canvas_element_size(_options.canvas.c_str(), _framebufferWidth, _framebufferHeight);
    _viewport = FullView(_framebufferWidth, _framebufferHeight);  // the game frames itself for any shape
    if (_viewport.width > 0 && _viewport.height > 0) {
        _engine.screen.width = _viewport.width;
        _engine.screen.height = _viewport.height;
    }
    // A phone browser's CSS pixel is its density-independent pixel, 1/160 inch.
    _engine.screen.dpi = static_cast<float>(160.0 * ratio);
}

void WebFrontEnd::OnFrame(void* self) { static_cast<WebFrontEnd*>(self)->Frame(); }

void WebFrontEnd::Frame() {
    FitCanvas();  // a resize or a turn of the phone lays the game out afresh
    const double now = emscripten_get_now() / 1000.0;
    float dt = _engine.FixedStep();
    if (_lastFrame >= 0 && now > _lastFrame) dt = static_cast<float>(std::min(now - _lastFrame, static_cast<double>(kMaxDeltaTime)));
    _lastFrame = now;
    _engine.Tick(dt);
    _renderer->RenderFrame(_engine, _framebufferWidth, _framebufferHeight, _viewport);
    if (++_framesDrawn == 1) milliner_page_first_frame();
}

Vec2 WebFrontEnd::CanvasToView(double cssX, double cssY) const {
    const double sx = _cssWidth > 0 ? _framebufferWidth / _cssWidth : 1.0;
    const double sy = _cssHeight > 0 ? _framebufferHeight / _cssHeight : 1.0;
    const double fromBottom = _framebufferHeight - cssY * sy;
    return {static_cast<float>(cssX * sx - _viewport.x), static_cast<float>(fromBottom - _viewport.y)};
}

Vec2 WebFrontEnd::ViewToCss(Vec2 view) const {
    const double sx = _framebufferWidth > 0 ? _cssWidth / _framebufferWidth : 1.0;
    const double sy = _framebufferHeight > 0 ? _cssHeight / _framebufferHeight : 1.0;
    const double x = (view.x + _viewport.x) * sx;
    const double y = (_framebufferHeight - (view.y + _viewport.y)) * sy;
    return {static_cast<float>(x), static_cast<float>(y)};
}

EM_BOOL WebFrontEnd::OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& self = *static_cast<WebFrontEnd*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = self.CanvasToView(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: self._pointer->TouchStart(t.identifier, p); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: self._pointer->TouchMove(t.identifier, p); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: self._pointer->TouchEnd(t.identifier, p); break;
            default: self._pointer->TouchCancel(t.identifier); break;
        }
    }
    return EM_TRUE;
}

EM_BOOL WebFrontEnd::OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& self = *static_cast<WebFrontEnd*>(user);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // Window-wide events are measured from the canvas too.
    const Vec2 p = self.CanvasToView(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: self._pointer->MouseDown(p); break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: self._pointer->MouseMove(p); break;
        default: self._pointer->MouseUp(p); break;
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebFrontEnd::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebFrontEnd*>(user)->SetRunning(!event->hidden);
    return EM_FALSE;
}

}  // namespace engine
