// TweenManager.hpp -- owns and advances every tween and sequence of the engine.
//
// Timing, in the engine's frame order: a tween plays automatically and first advances in the
// tween phase of the frame after it was built; it reads its start values then (a tween inside a
// sequence: when the playhead first reaches it). In one advance a tween fires OnStart (once,
// before its values apply), writes its values, then OnUpdate, then OnComplete on reaching its
// end; OnKill follows when it goes away, and routines awaiting it resume after that, inline.
// Default ease: OutQuad for a tween, Linear for a sequence.
//
// Callbacks may build and kill tweens, destroy objects and resume routines that do the same:
// a killed tween stops at once, its slot is freed at the end of the update pass, and tweens
// built during the pass advance from the next frame. Storage is reused, so a steady set of
// playing tweens allocates nothing per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenNode.hpp"
#include "engine/tween/TweenPool.hpp"

namespace engine {

class Log;
class Transform;

enum class RotateMode {
    Fast,          // to the target Euler angles, the shortest way on each axis
    LocalAxisAdd,  // turn by the given Euler angles about the local axes: (0, 0, 360) is one turn
};

class TweenManager {
public:
    // Frames are counted by `time`; misuse and failing callbacks are written to `log`.
    // Room for this many tweens at once is made up front, so that play does not allocate.
    static constexpr std::uint32_t kReservedTweens = 256;

    explicit TweenManager(const Time& time, Log* log = nullptr) : _time(time), _log(log) {
        _pool.Reserve(kReservedTweens);
        _active.reserve(kReservedTweens);
    }
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Transforms. The target of each is the transform passed.
    Tween Move(Transform& t, const Vec3& to, float duration);
    Tween LocalMove(Transform& t, const Vec3& to, float duration);
    Tween LocalMoveX(Transform& t, float to, float duration);
    Tween LocalMoveY(Transform& t, float to, float duration);
    Tween LocalMoveZ(Transform& t, float to, float duration);
    Tween LocalRotate(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween Scale(Transform& t, const Vec3& to, float duration);
    Tween Scale(Transform& t, float to, float duration);
    Tween ScaleX(Transform& t, float to, float duration);
    Tween ScaleY(Transform& t, float to, float duration);
    Tween ScaleZ(Transform& t, float to, float duration);
    // One jump of the local position to `end`, `height` above the straight line at mid-jump.
    Tween LocalJump(Transform& t, const Vec3& end, float height, float duration);
    // Pushes the local scale by `punch` and lets it swing back (see PunchPath).
    Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // UI shortcuts, for any component with the members named: a canvas group
    // (float alpha() const; void SetAlpha(float)) or a rect transform
    // (Vec2 anchoredPosition() const; void SetAnchoredPosition(Vec2)). The target is the one passed.
    template <class G>
    Tween Fade(G& group, float to, float duration) {
        static_assert(std::is_base_of_v<Component, G>, "Fade: the group must be a component");
        return VectorTween(group, &GetAlpha<G>, &SetAlpha<G>, Vec3(to, 0.0f, 0.0f), kAllAxes, duration);
    }
    template <class R>
    Tween AnchorPos(R& rect, const Vec2& to, float duration) {
        return Anchor(rect, Vec3(to, 0.0f), kAxisX | kAxisY, duration);
    }
    template <class R>
    Tween AnchorPosX(R& rect, float to, float duration) {
        return Anchor(rect, Vec3(to, 0.0f, 0.0f), kAxisX, duration);
    }
    template <class R>
    Tween AnchorPosY(R& rect, float to, float duration) {
        return Anchor(rect, Vec3(0.0f, to, 0.0f), kAxisY, duration);
    }

    // A plain number from `from` to `to`, handed to onStep on every advance.
    Tween Float(float from, float to, float duration, std::function<void(float)> onStep);
    // A number read through `getter` when the tween starts and written through `setter`.
    Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

    Sequence CreateSequence();

    // Kills every tween and sequence (not the tweens inside a sequence) whose target is `target`;
    // with complete, each first jumps to its end and fires OnComplete. Returns how many.
    int KillTweensOf(const Component& target, bool complete = false);
    // Tweens and sequences playing or waiting to play, not counting those inside a sequence.
    int ActiveCount() const;
    // The same, less those looping forever: what will still end by itself.
    int EndingCount() const;

    // Engine hooks.
    // The tween phase of a frame.
    void Update(float dt);
    // The target's object is being destroyed: its tweens are killed without completing.
    void OnTargetDestroyed(const Component& target);
    // Kills every tween without completing it; a scene unload calls this.
    void KillAll();

private:
    friend class TweenHandle;
    friend class Sequence;
    enum class Placement { Append, Join, Insert, Prepend };

    template <class G>
    static Vec3 GetAlpha(const Component& c) {
        return Vec3(static_cast<const G&>(c).alpha(), 0.0f, 0.0f);
    }
    template <class G>
    static void SetAlpha(Component& c, const Vec3& v) {
        static_cast<G&>(c).SetAlpha(v.x);
    }
    template <class R>
    static Vec3 GetAnchor(const Component& c) {
        return Vec3(static_cast<const R&>(c).anchoredPosition(), 0.0f);
    }
    template <class R>
    static void SetAnchor(Component& c, const Vec3& v) {
        static_cast<R&>(c).SetAnchoredPosition(Vec2(v.x, v.y));
    }
    template <class R>
    Tween Anchor(R& rect, const Vec3& to, std::uint8_t axes, float duration) {
        static_assert(std::is_base_of_v<Component, R>, "AnchorPos: the rect must be a component");
        return VectorTween(rect, &GetAnchor<R>, &SetAnchor<R>, to, axes, duration);
    }

    // Building.
    std::uint32_t NewNode(TweenKind kind, Component* target, float duration);
    Tween Handle(std::uint32_t index);
    Tween VectorTween(Component& target, VecGetter get, VecSetter set, const Vec3& to, std::uint8_t axes, float duration);
    bool Buildable(const TweenHandle& seq, TweenNode*& out);
    void Add(const Sequence& seq, const TweenHandle& t, Placement where, float at);
    void AddInterval(const Sequence& seq, float seconds, bool prepend);
    void AddCallback(const Sequence& seq, std::function<void()> f, Placement where, float at);
    static void InsertItem(TweenNode& seq, SequenceItem item, bool front);
    static void Shift(TweenNode& seq, double seconds);

    // Handles.
    // The node behind a handle while it is active, else null.
    TweenNode* Live(std::uint32_t index, std::uint32_t generation);
    TweenNode* Live(const TweenHandle& h) { return Live(h._index, h._generation); }
    // A tween inside a sequence is controlled through the sequence; says so and returns true.
    bool RefuseNested(const TweenNode& n, const char* what);

    // Playing.
    void Goto(std::uint32_t index, double time, bool fire);
    bool PlayLoop(std::uint32_t index, double time, bool fire);
    bool PlayTimeline(std::uint32_t index, double time, bool fire);
    bool Rewind(std::uint32_t index);
    void ReadStart(TweenNode& n);
    bool Write(TweenNode& n, double time);
    double FullDuration(const TweenNode& n) const;
    double ClockPosition(const TweenNode& seq, double time) const;
    // Neither n nor a sequence it is in has been killed or finished.
    bool Alive(const TweenNode& n) const {
        const TweenNode* p = &n;
        while (!p->dead) {
            if (p->parent == kNoNode) return true;
            p = &_pool.At(p->parent);
        }
        return false;
    }

    // Ending.
    void KillNode(std::uint32_t index, bool complete);
    void Finish(std::uint32_t index);
    void MarkInnerDead(std::uint32_t index);
    void ResumeWaiters(std::uint32_t index, bool inner);
    void Sweep();
    void ReleaseTree(std::uint32_t index);

    // Runs game code, keeping a failure inside it (written to the console).
    template <class F, class... A>
    void Guarded(F& f, A... args);
    // Fires one of n's own callbacks; returns whether n is still alive afterwards. Most tweens
    // set none, and this is asked several times an advance: the check stays inline.
    bool Fire(TweenNode& n, TweenEvent event) { return n.callbacks[static_cast<int>(event)] ? FireSet(n, event) : Alive(n); }
    bool FireSet(TweenNode& n, TweenEvent event);
    void Report(const char* what, const char* detail);
    void Misuse(const char* text);

    const Time& _time;
    Log* _log;
    TweenPool _pool;
    std::vector<std::uint32_t> _active;  // top-level nodes, in build order
    bool _updating = false;
};

}  // namespace engine
