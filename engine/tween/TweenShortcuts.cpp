// TweenShortcuts.cpp -- the TweenManager's building side: the shortcut tweens, sequences and
// placing things on a sequence's timeline.
#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

namespace {

// The cast is unchecked, so the accessors below may only be stored on a tween whose target is a
// Transform. The shortcuts keep to this by taking a Transform& and pairing it with these functions
// themselves.
const Transform& AsTransform(const Component& c) { return static_cast<const Transform&>(c); }
Transform& AsTransform(Component& c) { return static_cast<Transform&>(c); }

Vec3 GetPosition(const Component& c) { return AsTransform(c).position(); }
void SetPosition(Component& c, const Vec3& v) { AsTransform(c).SetPosition(v); }
Vec3 GetLocalPosition(const Component& c) { return AsTransform(c).localPosition(); }
void SetLocalPosition(Component& c, const Vec3& v) { AsTransform(c).SetLocalPosition(v); }
Vec3 GetLocalScale(const Component& c) { return AsTransform(c).localScale(); }
void SetLocalScale(Component& c, const Vec3& v) { AsTransform(c).SetLocalScale(v); }

}  // namespace

// ---- nodes and handles -------------------------------------------------------------------

std::uint32_t TweenManager::NewNode(TweenKind kind, Component* target, float duration) {
    // Only a call that passes a target can get kNoNode back, so the shortcuts with a target check
    // the index before touching the node, and those passing nullptr use it straight away.
    if (target && target->destroyed()) {
        Misuse("a tween of a destroyed object was not made");
        return kNoNode;
    }
    const std::uint32_t index = _pool.Acquire();
    TweenNode& n = _pool.At(index);
    n.kind = kind;
    n.target = target;
    // Negative and NaN durations fail the comparison and become 0, which Progress treats as
    // already at the end.
    n.duration = duration > 0.0f ? duration : 0.0f;
    n.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad;
    n.builtFrame = _time.frameCount;
    _active.push_back(index);
    return index;
}

// The handle carries the slot's current generation. Once Release bumps it, Find no longer matches
// and the handle is dead, even if the slot is reused. A refused tween gives an empty handle, so
// callers need no special case.
Tween TweenManager::Handle(std::uint32_t index) {
    return index == kNoNode ? Tween() : Tween(this, index, _pool.At(index).generation);
}

// Find rejects slots that were freed or reused, but a finished or killed node keeps its slot and
// generation until the end of an update pass, so the node itself has to be asked as well.
TweenNode* TweenManager::Live(std::uint32_t index, std::uint32_t generation) {
    TweenNode* n = _pool.Find(index, generation);
    return n && Alive(*n) ? n : nullptr;
}

// Returns true when the caller must stop, with the misuse already logged.
bool TweenManager::RefuseNested(const TweenNode& n, const char* what) {
    if (n.parent == kNoNode) return false;
    Misuse((std::string(what) + " on a tween inside a sequence does nothing; control the sequence").c_str());
    return true;
}

// Only logs, and does nothing without a log. It never interrupts the caller, which has to return
// or correct the value itself.
void TweenManager::Misuse(const char* text) {
    if (_log) _log->Error(std::string("Tween: ") + text);
}

// ---- shortcuts ---------------------------------------------------------------------------

Tween TweenManager::VectorTween(Component& target, VecGetter get, VecSetter set, const Vec3& to, std::uint8_t axes,
                                float duration) {
    // The start value is not read here but by ReadStartValues, so the tween sets out from wherever
    // the target is by then.
    const std::uint32_t index = NewNode(TweenKind::Vector, &target, duration);
    if (index != kNoNode) {
        TweenNode& n = _pool.At(index);
        n.get = get;
        n.set = set;
        n.to = to;
        n.axes = axes;
    }
    return Handle(index);
}

Tween TweenManager::Move(Transform& t, const Vec3& to, float d) {
    return VectorTween(t, &GetPosition, &SetPosition, to, kAllAxes, d);
}
Tween TweenManager::LocalMove(Transform& t, const Vec3& to, float d) {
    return VectorTween(t, &GetLocalPosition, &SetLocalPosition, to, kAllAxes, d);
}
Tween TweenManager::LocalMoveX(Transform& t, float to, float d) {
    // The zeros are placeholders: WriteVector copies only the components named in the axis mask,
    // so Y and Z keep their current values.
    return VectorTween(t, &GetLocalPosition, &SetLocalPosition, Vec3(to, 0, 0), kAxisX, d);
}
Tween TweenManager::LocalMoveY(Transform& t, float to, float d) {
    return VectorTween(t, &GetLocalPosition, &SetLocalPosition, Vec3(0, to, 0), kAxisY, d);
}
Tween TweenManager::LocalMoveZ(Transform& t, float to, float d) {
    return VectorTween(t, &GetLocalPosition, &SetLocalPosition, Vec3(0, 0, to), kAxisZ, d);
}
Tween TweenManager::Scale(Transform& t, const Vec3& to, float d) {
    return VectorTween(t, &GetLocalScale, &SetLocalScale, to, kAllAxes, d);
}
Tween TweenManager::Scale(Transform& t, float to, float d) { return Scale(t, Vec3(to), d); }
Tween TweenManager::ScaleX(Transform& t, float to, float d) {
    return VectorTween(t, &GetLocalScale, &SetLocalScale, Vec3(to, 0, 0), kAxisX, d);
}
Tween TweenManager::ScaleY(Transform& t, float to, float d) {
    return VectorTween(t, &GetLocalScale, &SetLocalScale, Vec3(0, to, 0), kAxisY, d);
}
Tween TweenManager::ScaleZ(Transform& t, float to, float d) {
    return VectorTween(t, &GetLocalScale, &SetLocalScale, Vec3(0, 0, to), kAxisZ, d);
}

Tween TweenManager::LocalRotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
    const std::uint32_t index = NewNode(mode == RotateMode::Fast ? TweenKind::RotateFast : TweenKind::RotateAdd, &t, d);
    // For RotateFast these are the angles to end at, for RotateAdd the turn to add to the start
    // rotation.
    if (index != kNoNode) _pool.At(index).to = euler;
    return Handle(index);
}

Tween TweenManager::LocalJump(Transform& t, const Vec3& end, float height, float d) {
    const std::uint32_t index = NewNode(TweenKind::Jump, &t, d);
    if (index != kNoNode) {
        _pool.At(index).to = end;
        _pool.At(index).height = height;
    }
    return Handle(index);
}

Tween TweenManager::PunchScale(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
    const std::uint32_t index = NewNode(TweenKind::Punch, &t, d);
    if (index != kNoNode) {
        TweenNode& n = _pool.At(index);
        n.get = &GetLocalScale;
        n.set = &SetLocalScale;
        // Takes the node's duration rather than d, so the path is built with the clamped value.
        n.punch = PunchPath(punch, n.duration, vibrato, elasticity);
    }
    return Handle(index);
}

Tween TweenManager::Float(float from, float to, float d, std::function<void(float)> onStep) {
    const std::uint32_t index = NewNode(TweenKind::FloatSteps, nullptr, d);
    TweenNode& n = _pool.At(index);
    // The start is given by the caller and kept in x. ReadStartValues leaves it alone because the
    // node has no target.
    n.from.x = from;
    n.to.x = to;
    n.onStep = std::move(onStep);
    return Handle(index);
}

Tween TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    const std::uint32_t index = NewNode(TweenKind::FloatProperty, nullptr, d);
    TweenNode& n = _pool.At(index);
    n.getter = std::move(getter);
    n.onStep = std::move(setter);
    n.to.x = to;
    return Handle(index);
}

Sequence TweenManager::CreateSequence() {
    // The duration starts at 0 and grows as tweens, intervals and callbacks are placed.
    const std::uint32_t index = NewNode(TweenKind::Sequence, nullptr, 0.0f);
    return Sequence(this, index, _pool.At(index).generation);
}

// ---- sequence timelines ------------------------------------------------------------------

bool TweenManager::Buildable(const TweenHandle& seq, TweenNode*& out) {
    TweenNode* s = Live(seq);
    if (!s) return false;  // a finished sequence: quietly nothing, like every dead handle
    if (s->kind != TweenKind::Sequence) {
        Misuse("only a sequence takes tweens, intervals and callbacks");
        return false;
    }
    if (s->started || s->parent != kNoNode) {
        Misuse("a sequence can only be built before it starts playing and before it is placed in another");
        return false;
    }
    out = s;
    return true;
}

void TweenManager::InsertItem(TweenNode& seq, SequenceItem item, bool front) {
    // upper_bound finds the place after all items with the same start, which keeps ties in the
    // order added: with starts 0, 1, 1, 2 a new item at 1 goes in before the 2. With front set
    // there is no search, so the caller must make sure that no item starts earlier.
    auto at = front ? seq.items.begin()
                    : std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                       [](double t, const SequenceItem& i) { return t < i.at; });
    seq.items.insert(at, std::move(item));
}

// Opens a gap at the beginning by moving the whole timeline later. lastAddedAt moves too, so a
// Join that follows still lines up with the same tween.
void TweenManager::Shift(TweenNode& seq, double seconds) {
    for (SequenceItem& item : seq.items) item.at += seconds;
    seq.lastAddedAt += seconds;
    seq.duration = static_cast<float>(seq.duration + seconds);
}

void TweenManager::Add(const Sequence& seq, const TweenHandle& t, Placement where, float at) {
    TweenNode* s = nullptr;
    if (!Buildable(seq, s)) return;
    // An index means something only in its own manager's pool, so a handle from another manager
    // counts as not active.
    TweenNode* c = t._manager == this ? Live(t) : nullptr;
    if (!c) {
        Misuse("a tween that is no longer active cannot be placed in a sequence");
        return;
    }
    if (t._index == seq._index || c->parent != kNoNode || c->started) {
        Misuse("a tween already playing or already in a sequence cannot be placed in a sequence");
        return;
    }
    // Corrected before the span is worked out below, since the timeline needs a finite length.
    if (c->loops < 0) {
        Misuse("a tween looping forever plays once inside a sequence");
        c->loops = 1;
    }
    // From here on RefuseNested and Buildable see the tween as nested, and it cannot be placed a
    // second time.
    c->parent = seq._index;
    c->paused = false;
    // The room taken on the timeline includes the child's delay, while the item's own start is set
    // after that delay. Appending a tween with delay 0.5 and full duration 1 to a 2 second
    // sequence gives span 1.5, an item at 2.5 and a new duration of 3.5.
    const double span = c->delay + FullDuration(*c);
    double start = 0.0;
    switch (where) {
        case Placement::Append: start = s->duration; break;
        case Placement::Join: start = s->lastAddedAt; break;
        case Placement::Insert: start = std::max(0.0f, at); break;
        // Everything already placed moves back by the span, so start stays 0 and the new item can
        // go to the front without breaking the order.
        case Placement::Prepend: Shift(*s, span); break;
    }
    // Stored without the child's delay, so a joined tween starts together with the slot of this
    // one and then waits out its own delay.
    s->lastAddedAt = start;
    SequenceItem item;
    item.at = start + c->delay;
    item.child = t._index;
    InsertItem(*s, std::move(item), where == Placement::Prepend);
    // A tween that ends inside the sequence does not lengthen it. With duration 3, joining at 2
    // with span 0.5 leaves 3, while span 2 makes it 4.
    s->duration = static_cast<float>(std::max<double>(s->duration, start + span));
}

void TweenManager::AddInterval(const Sequence& seq, float seconds, bool prepend) {
    TweenNode* s = nullptr;
    if (!Buildable(seq, s) || seconds <= 0.0f) return;
    if (prepend) {
        Shift(*s, seconds);
    } else {
        // An interval is not stored as an item; it only lengthens the sequence. After 1 second is
        // added to a 2 second sequence, the next Append starts at 3, but a Join starts at 2,
        // together with the interval.
        s->lastAddedAt = s->duration;
        s->duration += seconds;
    }
}

// A callback takes no time and leaves lastAddedAt alone, so a Join after it still lines up with
// the tween or interval placed before.
void TweenManager::AddCallback(const Sequence& seq, std::function<void()> f, Placement where, float at) {
    TweenNode* s = nullptr;
    if (!Buildable(seq, s)) return;
    SequenceItem item;
    item.callback = std::move(f);
    // A prepended callback keeps the default start of 0 and shifts nothing; it goes in ahead of
    // the items already at 0.
    if (where == Placement::Append) item.at = s->duration;
    if (where == Placement::Insert) item.at = std::max(0.0f, at);
    // Inserting past the end extends the sequence up to the callback.
    s->duration = static_cast<float>(std::max(static_cast<double>(s->duration), item.at));
    InsertItem(*s, std::move(item), where == Placement::Prepend);
}

}  // namespace engine
