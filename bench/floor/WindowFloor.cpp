// WindowFloor.cpp -- the least a window start can cost on this machine: the engine's window
// opened as the game opens it, one cleared frame shown, then quit. Nothing of the game is
// built or drawn, so the cold-start case's time above this one's is the game's own.
#include <GLES3/gl3.h>

#include <cstdio>
#include <string>

#include "engine/platform/window/GlfwWindow.hpp"

int main() {
    std::string error;
    auto window = engine::GlfwWindow::Open(engine::WindowOptions{}, error);
    if (!window) {
        std::fprintf(stderr, "milliner_window_floor: %s\n", error.c_str());
        return 2;
    }
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window->SwapBuffers();
    glFinish();
    return 0;
}
