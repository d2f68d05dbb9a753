// ScriptedPointer.cpp -- playing pointer steps frame by frame.
#include "engine/input/ScriptedPointer.hpp"

#include <algorithm>
#include <memory>

#include "engine/render/Camera.hpp"

namespace engine {

// Builder calls append steps to a queue and return the same object for chaining, and Sample plays
// the front step one frame at a time. The world-point variants turn their points into screen
// positions first and then go through the same builders. Position and pressed state carry over
// from step to step, so each step starts where the last one ended.
ScriptedPointer& ScriptedPointer::Install(Input& input) {
    auto owned = std::make_unique<ScriptedPointer>();
    ScriptedPointer& ref = *owned;
    input.SetSource(std::move(owned));
    return ref;
}

ScriptedPointer& ScriptedPointer::Press(const Vec2& screen) {
    _steps.push_back({Kind::Press, screen});
    return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(const Vec2& screen, int frames) {
    _steps.push_back({Kind::Move, screen, std::max(frames, 1)});  // a zero-frame move is a jump
    return *this;
}

ScriptedPointer& ScriptedPointer::Hold(int frames) {
    // Zero or fewer frames queue nothing, so Drag's default holds add no frame.
    if (frames > 0) _steps.push_back({Kind::Hold, {}, frames});
    return *this;
}

ScriptedPointer& ScriptedPointer::Release() {
    _steps.push_back({Kind::Release, {}});
    return *this;
}

ScriptedPointer& ScriptedPointer::Drag(const Vec2& from, const Vec2& to, int moveFrames, int holdFramesBefore,
                                       int holdFramesAfter) {
    // With moveFrames 3 and no holds this takes 1 + 3 + 1 = 5 frames.
    return Press(from).Hold(holdFramesBefore).MoveTo(to, moveFrames).Hold(holdFramesAfter).Release();
}

namespace {
Vec2 ToScreen(const Camera& camera, const Vec3& world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}
}  // namespace

ScriptedPointer& ScriptedPointer::PressWorld(const Camera& camera, const Vec3& world) {
    return Press(ToScreen(camera, world));
}

ScriptedPointer& ScriptedPointer::MoveToWorld(const Camera& camera, const Vec3& world, int frames) {
    return MoveTo(ToScreen(camera, world), frames);
}

ScriptedPointer& ScriptedPointer::DragWorld(const Camera& camera, const Vec3& from, const Vec3& to, int moveFrames,
                                            int holdFramesBefore, int holdFramesAfter) {
    return Drag(ToScreen(camera, from), ToScreen(camera, to), moveFrames, holdFramesBefore, holdFramesAfter);
}

int ScriptedPointer::pendingFrames() const {
    int n = 0;
    // The front step may be partly played: a 5-frame move sampled twice counts as 3.
    for (const Step& s : _steps) n += s.frames - s.played;
    return n;
}

PointerSample ScriptedPointer::Sample() {
    if (!_steps.empty()) {
        Step& step = _steps.front();
        // Fixed when the step starts playing, not when it is queued, because the steps before it
        // still change _position.
        if (step.played == 0) step.from = _position;
        ++step.played;
        switch (step.kind) {
            case Kind::Press:
                _pressed = true;
                _position = step.target;
                break;
            case Kind::Release:
                _pressed = false;
                break;
            // A 4-frame move from x 0 to x 10 gives 2.5, 5, 7.5 and 10; played is already 1 on the
            // first frame, so the start itself is not repeated.
            case Kind::Move:
                // The last frame lands on the target exactly, whatever the rounding on the way.
                _position = step.played == step.frames
                                ? step.target
                                : glm::mix(step.from, step.target, static_cast<float>(step.played) / step.frames);
                break;
            case Kind::Hold:
                break;
        }
        // Comes after the switch because step refers to the element removed here.
        if (step.played >= step.frames) _steps.pop_front();
    }
    return {_pressed, _position};
}

}  // namespace engine
