// Viewport.hpp -- a pixel rectangle of a framebuffer, origin bottom left.
#pragma once

namespace engine {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace engine
