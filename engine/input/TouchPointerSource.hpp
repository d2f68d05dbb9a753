// TouchPointerSource.hpp -- one finger or the mouse as the primary pointer, fed by a front end's
// events (the browser page's touch and mouse events) and sampled once per frame.
//
// The first finger down is the pointer until it lifts or is cancelled; a second finger meanwhile
// is ignored. The mouse counts only while no finger is down, so the mouse events a browser makes
// up from a touch change nothing. A press that begins and ends between two frames still reaches
// the game as one frame of pressing. Positions are in the game's pixels (origin bottom left),
// converted by the front end.
#pragma once

#include <optional>

#include "engine/input/Input.hpp"

namespace engine {

class TouchPointerSource final : public PointerSource {
public:
    void TouchStart(int id, Vec2 position);
    void TouchMove(int id, Vec2 position);
    // A lifted finger and a cancelled touch (the browser took the gesture) both let go.
    void TouchEnd(int id, Vec2 position);
    void TouchCancel(int id);

    void MouseDown(Vec2 position);
    void MouseMove(Vec2 position);
    void MouseUp(Vec2 position);

    PointerSample Sample() override;

    bool fingerDown() const { return _finger.has_value(); }

private:
    void Press(Vec2 position);

    std::optional<int> _finger;  // the touch that is the pointer
    bool _mouseHeld = false;
    bool _pressLatched = false;  // pressed at some moment since the last sample
    Vec2 _position{0.0f};
};

}  // namespace engine
