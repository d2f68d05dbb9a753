// TweenHandle.cpp -- handle queries, setters and controls, all no-ops once the tween is gone.
#include "engine/tween/TweenHandle.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"

namespace engine {

namespace {
// Climbs the parent links to the outermost sequence. Update tests the paused flag only on nodes
// without a parent, so that node decides whether an inner tween is playing.
const TweenNode& RootOf(const TweenPool& pool, const TweenNode& n) {
    const TweenNode* p = &n;
    while (p->parent != kNoNode) p = &pool.At(p->parent);
    return *p;
}
}  // namespace

bool TweenHandle::IsActive() const { return _manager && _manager->Live(*this); }

bool TweenHandle::IsPlaying() const {
    const TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    return n && !RootOf(_manager->_pool, *n).paused;
}

float TweenHandle::Duration() const {
    const TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    return n ? n->duration : 0.0f;
}

// An inner tween is moved by its sequence's playhead, so its time is the last one Goto stored. A
// top-level tween counts its own clock, delay included: with a delay of 0.5 and 0.2 elapsed, the
// difference of -0.3 is clamped to 0.
float TweenHandle::Elapsed() const {
    const TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (!n) return 0.0f;
    if (n->parent != kNoNode) return static_cast<float>(std::max(0.0, n->lastTotal));
    return static_cast<float>(std::max(0.0, n->elapsed - n->delay));
}

void TweenHandle::Kill(bool complete) const {
    TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (!n || _manager->RefuseNested(*n, "Kill")) return;
    // KillNode marks the node dead but leaves its slot for Sweep to release, so a callback may
    // kill the very tween that is firing it.
    _manager->KillNode(_index, complete);
}

void TweenHandle::Pause() const {
    TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (n && !_manager->RefuseNested(*n, "Pause")) n->paused = true;
}

void TweenHandle::Play() const {
    TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (n && !_manager->RefuseNested(*n, "Play")) n->paused = false;
}

void TweenHandle::DoSetEase(Ease ease) const {
    if (TweenNode* n = _manager ? _manager->Live(*this) : nullptr) n->ease = ease;
}

void TweenHandle::DoSetDelay(float seconds) const {
    TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (!n || _manager->RefuseNested(*n, "SetDelay")) return;
    if (n->kind == TweenKind::Sequence) {
        // A sequence gets its delay as a leading interval on the timeline, through a handle
        // rebuilt from this one's index and generation.
        _manager->AddInterval(Sequence(_manager, _index, _generation), seconds, true);
    } else if (!n->started) {
        n->delay = std::max(0.0f, seconds);
    }
}

void TweenHandle::DoSetLoops(int loops) const {
    TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (!n || _manager->RefuseNested(*n, "SetLoops")) return;
    // Any negative count becomes -1, the value EndingCount compares against, and 0 becomes 1, so
    // at least one loop plays.
    n->loops = loops < 0 ? -1 : std::max(1, loops);
}

void TweenHandle::DoSetCallback(Callback which, std::function<void()> f) const {
    TweenNode* n = _manager ? _manager->Live(*this) : nullptr;
    if (!n) return;
    static_assert(static_cast<int>(Callback::Kill) == static_cast<int>(TweenEvent::Kill), "same order");
    const int i = static_cast<int>(which);
    n->callbacks[i] = std::move(f);
    // FireSet moves a callback out while it runs and puts it back only if this count is unchanged.
    // Without the increment, a callback that replaces or clears itself would be overwritten by its
    // old self.
    ++n->callbackSets[i];
}

bool TweenHandle::Awaiter::await_ready() const noexcept { return !manager || !manager->Live(index, generation); }

bool TweenHandle::Awaiter::await_suspend(coro::coroutine_handle<> h) noexcept {
    TweenNode* n = manager->Live(index, generation);
    if (!n) return false;  // went away meanwhile: carry on at once
    node.handle = h;
    // The list links the node held inside the awaiter itself. ResumeWaiters unlinks it before
    // resuming, because the routine may then destroy the awaiter.
    n->waiters.PushBack(node);
    return true;
}

}  // namespace engine
