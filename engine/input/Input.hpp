// Input.hpp -- the primary pointer: went down, is held, went up this frame, and where.
//
// A PointerSource feeds it once per frame (the window's mouse or touch, or a script in
// headless runs), so the game reads input the same way on every front end.
#pragma once

#include <memory>

#include "engine/core/Math.hpp"

namespace engine {

// The raw pointer as a front end sees it at the start of a frame.
struct PointerSample {
    bool pressed = false;  // button or finger down now
    Vec2 position{0.0f};   // pixels, origin bottom left
};

class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual PointerSample Sample() = 0;
};

class Input {
public:
    // Reads the source and derives this frame's down/held/up edges.
    void Poll();

    bool GetPointerDown() const { return _down; }  // went down this frame
    bool GetPointer() const { return _held; }      // is down (including the frame it went down)
    bool GetPointerUp() const { return _up; }      // went up this frame
    Vec2 pointerPosition() const { return _position; }

    void SetSource(std::unique_ptr<PointerSource> source) { _source = std::move(source); }
    PointerSource* source() const { return _source.get(); }

private:
    std::unique_ptr<PointerSource> _source;
    Vec2 _position{0.0f};
    bool _down = false, _held = false, _up = false;
};

}  // namespace engine
