// Input.cpp -- pointer edges from successive samples.
#include "engine/input/Input.hpp"

namespace engine {

void Input::Poll() {
    const PointerSample s = _source ? _source->Sample() : PointerSample{false, _position};
    const bool wasHeld = _held;
    _held = s.pressed;
    _down = s.pressed && !wasHeld;
    _up = !s.pressed && wasHeld;
    _position = s.position;
}

}  // namespace engine
