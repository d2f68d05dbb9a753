// TouchPointerSource.cpp -- which finger is the pointer, and presses shorter than a frame.
#include "engine/input/TouchPointerSource.hpp"

namespace engine {

// Events update one shared position and the held state as they arrive, and Sample reads whatever
// they left. Only Sample clears the latch, so a second call in the same frame could miss a short
// press.
void TouchPointerSource::Press(Vec2 position) {
    _position = position;
    _pressLatched = true;
}

void TouchPointerSource::TouchStart(int id, Vec2 position) {
    if (_finger) return;  // a second finger
    _finger = id;
    // The finger takes over from a held mouse, whose later release MouseUp then ignores.
    _mouseHeld = false;
    Press(position);
}

void TouchPointerSource::TouchMove(int id, Vec2 position) {
    if (_finger == id) _position = position;
}

void TouchPointerSource::TouchEnd(int id, Vec2 position) {
    if (_finger != id) return;
    _position = position;
    _finger.reset();
}

void TouchPointerSource::TouchCancel(int id) {
    if (_finger == id) _finger.reset();
}

void TouchPointerSource::MouseDown(Vec2 position) {
    if (_finger) return;
    _mouseHeld = true;
    Press(position);
}

void TouchPointerSource::MouseMove(Vec2 position) {
    if (!_finger) _position = position;
}

void TouchPointerSource::MouseUp(Vec2 position) {
    if (_finger || !_mouseHeld) return;
    _mouseHeld = false;
    _position = position;
}

PointerSample TouchPointerSource::Sample() {
    PointerSample s;
    s.pressed = _finger.has_value() || _mouseHeld || _pressLatched;
    s.position = _position;
    // Down and up between two samples reads as pressed once, then as released.
    _pressLatched = false;
    return s;
}

}  // namespace engine
