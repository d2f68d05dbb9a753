// TweenNode.hpp -- one slot of the tween manager's storage: a tween or a sequence, its timing,
// its target and values, its callbacks and the routines awaiting it. Internal to engine/tween:
// game code holds Tween and Sequence handles instead.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/task/WaitList.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/PunchPath.hpp"
#include "engine/tween/TimelineRoom.hpp"

namespace engine {

class Component;

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t {
    Vector,         // a Vec3 property through get/set, optionally some axes only
    RotateFast,     // local Euler angles, the shortest way per axis
    RotateAdd,      // start rotation times Euler(delta * progress), about the local axes
    Jump,           // local position, linear in X and Z, an arc in Y
    Punch,          // a Vec3 property swinging back to its start
    FloatSteps,     // from/to, handing each value to a callback
    FloatProperty,  // getter/setter
    Sequence,
};

// Reads and writes one Vec3 property of a component; made by the shortcut functions.
using VecGetter = Vec3 (*)(const Component&);
using VecSetter = void (*)(Component&, const Vec3&);

// The callbacks a tween fires about itself.
enum class TweenEvent : std::uint8_t { Start, Update, Complete, Kill };
inline constexpr int kTweenEventCount = 4;

enum Axis : std::uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

struct SequenceItem {
    double at = 0.0;                 // start in the sequence, a child's own delay included
    std::uint32_t child = kNoNode;   // kNoNode for a callback
    std::function<void()> callback;
    bool fired = false;              // callbacks fire once per loop
};

struct TweenNode {
    // Slot bookkeeping.
    std::uint32_t generation = 1;
    bool inUse = false;

    // Lifecycle.
    bool dead = false;        // killed or finished; the slot is freed at the end of an update pass
    bool started = false;     // start values read, OnStart fired
    bool completed = false;   // reached its end (in the current loop of its sequence, when nested)
    bool paused = false;
    std::uint32_t parent = kNoNode;
    int builtFrame = 0;       // frame count when built: it first advances in a later frame

    // Timing.
    TweenKind kind = TweenKind::Vector;
    Ease ease = Ease::OutQuad;
    float duration = 0.0f;    // one loop
    float delay = 0.0f;
    int loops = 1;            // -1: forever
    double elapsed = 0.0;     // top level only: seconds advanced, delay included
    double lastTotal = -1.0;  // local time last played, loops included; -1 before the start
    int loopIndex = 0;

    // Target and values.
    Component* target = nullptr;
    VecGetter get = nullptr;
    VecSetter set = nullptr;
    std::uint8_t axes = kAllAxes;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Vec3 delta{0.0f};
    Quat startRotation = kIdentityQuat;
    float height = 0.0f;
    PunchPath punch;
    std::function<void(float)> onStep;   // FloatSteps: receives each value; FloatProperty: the setter
    std::function<float()> getter;       // FloatProperty

    // Callbacks by TweenEvent, with a count of how often each was set: one that replaces itself
    // while it runs stays replaced.
    std::function<void()> callbacks[kTweenEventCount];
    std::uint32_t callbackSets[kTweenEventCount] = {};
    WaitList waiters;

    // Sequence timeline, sorted by start (ties in the order added).
    using Timeline = std::vector<SequenceItem, TimelineRoom<SequenceItem>>;
    Timeline items;
    double lastAddedAt = 0.0;  // where Join places the next tween

    // Back to a fresh slot; keeps the generation, and the timeline's capacity for reuse.
    void Reset() {
        dead = started = completed = paused = false;
        parent = kNoNode;
        builtFrame = 0;
        kind = TweenKind::Vector;
        ease = Ease::OutQuad;
        duration = delay = 0.0f;
        loops = 1;
        elapsed = 0.0;
        lastTotal = -1.0;
        loopIndex = 0;
        target = nullptr;
        get = nullptr;
        set = nullptr;
        axes = kAllAxes;
        from = to = delta = Vec3(0.0f);
        startRotation = kIdentityQuat;
        height = 0.0f;
        punch = PunchPath();
        onStep = nullptr;
        getter = nullptr;
        for (auto& c : callbacks) c = nullptr;
        items.clear();
        lastAddedAt = 0.0;
    }
};

}  // namespace engine
