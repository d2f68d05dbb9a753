// ScriptedPointer.hpp -- a pointer source that plays a queue of steps, one per frame, for
// headless runs and tests.
//
// Each Sample() (one per frame, from Input::Poll) consumes one frame of the front step:
//   Press(p)          1 frame   the pointer goes down at p
//   MoveTo(p, n)      n frames  slides in a straight line to p, reaching it on the n-th frame
//   Hold(n)           n frames  stays as it is, pressed or not (so it also serves as a wait)
//   Release()         1 frame   the pointer goes up where it is
// A Press while already pressed only moves the pointer: Input sees no second down edge.
// With the queue empty the pointer stays as the last step left it.
//
// The world-point helpers convert through a camera when the step is queued, so a test drags
// through the same camera the game casts its rays from. Move the camera first, then queue.
#pragma once

#include <deque>

#include "engine/input/Input.hpp"

namespace engine {

class Camera;

class ScriptedPointer : public PointerSource {
public:
    // Makes a new scripted pointer the input's source; the input owns it.
    static ScriptedPointer& Install(Input& input);

    ScriptedPointer& Press(const Vec2& screen);
    ScriptedPointer& MoveTo(const Vec2& screen, int frames);
    ScriptedPointer& Hold(int frames);
    ScriptedPointer& Release();
    // Press at `from`, hold, slide to `to`, release.
    ScriptedPointer& Drag(const Vec2& from, const Vec2& to, int moveFrames, int holdFramesBefore = 0,
                          int holdFramesAfter = 0);

    // The same, with world points seen through a camera.
    ScriptedPointer& PressWorld(const Camera& camera, const Vec3& world);
    ScriptedPointer& MoveToWorld(const Camera& camera, const Vec3& world, int frames);
    ScriptedPointer& DragWorld(const Camera& camera, const Vec3& from, const Vec3& to, int moveFrames,
                               int holdFramesBefore = 0, int holdFramesAfter = 0);

    // No step left: every queued frame has been played.
    bool idle() const { return _steps.empty(); }
    // Frames the queue still holds.
    int pendingFrames() const;
    void Clear() { _steps.clear(); }

    bool pressed() const { return _pressed; }
    Vec2 position() const { return _position; }

    PointerSample Sample() override;

private:
    enum class Kind { Press, Move, Hold, Release };
    struct Step {
        Kind kind;
        Vec2 target{0.0f};
        int frames = 1;
        int played = 0;
        Vec2 from{0.0f};  // where a move started, fixed on its first frame
    };

    std::deque<Step> _steps;
    Vec2 _position{0.0f};
    bool _pressed = false;
};

}  // namespace engine
