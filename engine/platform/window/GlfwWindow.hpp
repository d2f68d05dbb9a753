// GlfwWindow.hpp -- the desktop window: a GLFW window with a GL ES 3.0 context, its keyboard
// (Escape closes it), its mouse, its sizes and the monitor's facts. All of GLFW lives here.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"

struct GLFWwindow;

namespace engine {

struct WindowOptions {
    int width = 540;  // window units; portrait by default
    int height = 960;
    std::string title = "Milliner";
    bool visible = true;     // hidden windows serve offscreen rendering (screenshots, tests)
    bool resizable = true;
    int samples = 4;         // multisampling of the frames drawn for the window (the renderer's
                             // picture; the window's own framebuffer is colour only)
};

class GlfwWindow {
public:
    // Starts GLFW for the process; Open does so itself if nobody has. GLFW sets the process's
    // character-type locale as it starts, which must not race other threads: work a front end
    // runs beside the window's start begins after this. False, with why, without a display.
    static bool StartGlfw(std::string& error);
    // Null when there is no display or no GL ES 3 context; `error` then says why in one line.
    static std::unique_ptr<GlfwWindow> Open(const WindowOptions& options, std::string& error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    bool ShouldClose() const;
    void PollEvents();
    // Sleeps until an event arrives or `seconds` have passed (a window that shows nothing).
    void WaitEvents(double seconds);
    void SwapBuffers();
    void SetSwapInterval(int interval);

    Vec2 WindowSize() const;       // window units
    Vec2 FramebufferSize() const;  // pixels
    Vec2 CursorPosition() const;   // window units, origin top left
    // Held now, or pressed at some moment since the last call: a click shorter than one frame
    // still reaches the game as one frame of pressing.
    bool TakeButtonPressed();
    float Dpi() const;             // of the primary monitor, 0 when unknown
    int RefreshRate() const;       // Hz of the primary monitor, 0 when unknown
    double Seconds() const;        // monotonic clock
    bool Iconified() const;        // minimised
    bool Visible() const;          // shown (not hidden)
    bool Focused() const;          // has the keyboard focus

private:
    explicit GlfwWindow(GLFWwindow* window);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);

    GLFWwindow* _window;
    bool _pressLatched = false;
};

}  // namespace engine
