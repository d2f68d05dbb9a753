// Input.hpp -- the primary pointer: went down, is held, went up this frame, and where.
#pragma once

namespace engine {

class Input {
public:
    void Poll() {}
};

}  // namespace engine
