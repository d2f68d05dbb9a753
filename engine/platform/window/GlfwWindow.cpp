// GlfwWindow.cpp -- GLFW set-up and event plumbing.
#define GLFW_INCLUDE_NONE
#include "engine/platform/window/GlfwWindow.hpp"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace engine {

namespace {

// GLFW reports errors through a callback without a user pointer; the last one is kept so that
// Open can say why it failed.
std::string& LastGlfwError() {
    static std::string text;
    return text;
}

void OnGlfwError(int /*code*/, const char* description) { LastGlfwError() = description ? description : "unknown GLFW error"; }

GLFWwindow* CreateContextWindow(const WindowOptions& o, int contextApi) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, o.resizable ? GLFW_TRUE : GLFW_FALSE);
    // Frames are drawn into the renderer's own picture and copied in, so the window's
    // framebuffer holds colour only: on software GL a multisampled one with depth and stencil
    // made the context several times slower to create.
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    return glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr);
}

}  // namespace

bool GlfwWindow::StartGlfw(std::string& error) {
#ifdef __linux__
    // The game takes no typed text, so Xlib need not parse the locale's table of compose
    // sequences when GLFW opens an input method on X11, which took longer than the rest of
    // glfwInit. A table the user chose is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    glfwSetErrorCallback(OnGlfwError);
    if (glfwInit()) return true;
    error = LastGlfwError();
    return false;
}

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const WindowOptions& options, std::string& error) {
    if (!StartGlfw(error)) return nullptr;
    // EGL first: on X11 with Mesa it makes the context in about two thirds of the time GLX
    // takes; the platform's own API where EGL cannot make a GL ES context.
    GLFWwindow* w = CreateContextWindow(options, GLFW_EGL_CONTEXT_API);
    if (!w) w = CreateContextWindow(options, GLFW_NATIVE_CONTEXT_API);
    if (!w) {
        error = "no OpenGL ES 3.0 context: " + LastGlfwError();
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(w);
    auto window = std::unique_ptr<GlfwWindow>(new GlfwWindow(w));
    glfwSetWindowUserPointer(w, window.get());
    glfwSetKeyCallback(w, OnKey);
    glfwSetMouseButtonCallback(w, OnMouseButton);
    return window;
}

GlfwWindow::GlfwWindow(GLFWwindow* window) : _window(window) {}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(_window);
    glfwTerminate();
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    if (self && button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS) self->_pressLatched = true;
}

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(_window) != 0; }
void GlfwWindow::PollEvents() { glfwPollEvents(); }
void GlfwWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void GlfwWindow::SwapBuffers() { glfwSwapBuffers(_window); }
void GlfwWindow::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

Vec2 GlfwWindow::WindowSize() const {
    int w = 0, h = 0;
    glfwGetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlfwWindow::FramebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlfwWindow::CursorPosition() const {
    double x = 0, y = 0;
    glfwGetCursorPos(_window, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool GlfwWindow::TakeButtonPressed() {
    const bool held = glfwGetMouseButton(_window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    const bool pressed = held || _pressLatched;
    _pressLatched = false;
    return pressed;
}

float GlfwWindow::Dpi() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    int widthMm = 0, heightMm = 0;
    if (monitor) glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    if (!mode || widthMm <= 0) return 0.0f;
    return static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
}

int GlfwWindow::RefreshRate() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? mode->refreshRate : 0;
}

double GlfwWindow::Seconds() const { return glfwGetTime(); }
bool GlfwWindow::Iconified() const { return glfwGetWindowAttrib(_window, GLFW_ICONIFIED) == GLFW_TRUE; }
bool GlfwWindow::Visible() const { return glfwGetWindowAttrib(_window, GLFW_VISIBLE) == GLFW_TRUE; }
bool GlfwWindow::Focused() const { return glfwGetWindowAttrib(_window, GLFW_FOCUSED) == GLFW_TRUE; }

}  // namespace engine
