// TweenManager.cpp -- the update pass: advancing, looping, completing and killing tweens.
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/tween/TweenValues.hpp"

namespace engine {

namespace {
// Frame steps summed in floating point land a hair off the times they add up to; a tween
// within this of its end (or a callback of its time) counts as there.
constexpr double kEps = 1e-6;
// A loop much shorter than a frame must not stall the frame by playing every lap.
constexpr int kMaxLapsPerAdvance = 1000;
}  // namespace

// ---- game code ---------------------------------------------------------------------------

template <class F, class... A>
void TweenManager::Guarded(F& f, A... args) {
    if (!f) return;
    try {
        f(args...);
    } catch (const std::exception& e) {
        Report("callback", e.what());
    } catch (...) {
        Report("callback", "unknown failure");
    }
}

bool TweenManager::FireSet(TweenNode& n, TweenEvent event) {
    const int i = static_cast<int>(event);
    // Run from a local, so a callback that replaces itself does not destroy itself mid-call.
    const std::uint32_t sets = n.callbackSets[i];
    std::function<void()> f = std::move(n.callbacks[i]);
    n.callbacks[i] = nullptr;
    Guarded(f);
    if (n.callbackSets[i] == sets) n.callbacks[i] = std::move(f);
    return Alive(n);
}

void TweenManager::Report(const char* what, const char* detail) {
    if (_log) _log->Console(std::string("Tween ") + what + " failed: " + detail);
}

// Routines still waiting are unlinked by the wait lists as the storage goes.
TweenManager::~TweenManager() = default;

// ---- update pass -------------------------------------------------------------------------

void TweenManager::Update(float dt) {
    if (_updating) return;  // a callback ticking the engine again would corrupt the pass
    const int frame = _time.frameCount;
    _updating = true;
    // Tweens built during the pass are appended behind `count` and wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        TweenNode& n = _pool.At(index);
        if (n.dead || n.parent != kNoNode || n.paused || n.builtFrame >= frame) continue;
        n.elapsed += dt;
        if (n.elapsed < n.delay - kEps) continue;
        Goto(index, std::max(0.0, n.elapsed - n.delay), true);
    }
    _updating = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t index = _active[i];
        TweenNode& n = _pool.At(index);
        // Freed with its sequence earlier in this sweep, or now played and freed by one.
        if (!n.inUse || n.parent != kNoNode) continue;
        if (n.dead) {
            ReleaseTree(index);
            continue;
        }
        _active[kept++] = index;
    }
    _active.resize(kept);
}

void TweenManager::ReleaseTree(std::uint32_t index) {
    TweenNode& n = _pool.At(index);
    for (const SequenceItem& item : n.items)
        if (item.child != kNoNode) ReleaseTree(item.child);
    _pool.Release(index);
}

// ---- playing -----------------------------------------------------------------------------

double TweenManager::FullDuration(const TweenNode& n) const {
    return static_cast<double>(n.duration) * std::max(1, n.loops);
}

double TweenManager::ClockPosition(const TweenNode& seq, double time) const {
    const double d = seq.duration;
    if (d <= 0.0) return 0.0;
    if (seq.ease == Ease::Linear) return std::clamp(time, 0.0, d);
    // An overshooting curve cannot take the playhead outside the timeline.
    return std::clamp(d * EaseValue(seq.ease, static_cast<float>(time / d)), 0.0, d);
}

void TweenManager::Goto(std::uint32_t index, double time, bool fire) {
    TweenNode& n = _pool.At(index);
    if (!n.started) {
        n.started = true;
        ReadStart(n);
        if (fire && !Fire(n, TweenEvent::Start)) return;
    }
    const double d = n.duration;
    const bool forever = n.loops < 0 && d > 0.0;
    bool done = false;
    int lap = n.loopIndex;
    double t = time;
    if (d <= 0.0) {
        done = true;
        t = 0.0;
    } else if (!forever && time >= FullDuration(n) - kEps) {
        done = true;
        t = FullDuration(n);
        lap = std::max(1, n.loops) - 1;
    } else {
        // Within the first lap (most advances) the floor is 0 without asking the maths library.
        const double q = (time + kEps) / d;
        const double laps = std::min(q >= 0.0 && q < 1.0 ? 0.0 : std::floor(q), 1e9);
        lap = std::max(n.loopIndex, static_cast<int>(laps));
    }
    const double local = done ? d : std::max(0.0, time - lap * d);

    if (lap - n.loopIndex > kMaxLapsPerAdvance) n.loopIndex = lap - 1;
    while (n.loopIndex < lap) {
        // A sequence finishes this lap (its last callbacks fire, its tweens end), then starts the
        // next from the recorded start values. A lone tween just goes on with the next lap.
        if (n.kind == TweenKind::Sequence && (!PlayTimeline(index, d, fire) || !Rewind(index))) return;
        ++n.loopIndex;
    }
    if (!PlayLoop(index, local, fire)) return;
    n.lastTotal = t;
    if (fire && !Fire(n, TweenEvent::Update)) return;
    if (!done || n.completed) return;
    n.completed = true;
    if (fire && !Fire(n, TweenEvent::Complete)) return;
    if (n.parent == kNoNode) {
        Finish(index);
    } else {
        ResumeWaiters(index, false);
    }
}

bool TweenManager::PlayLoop(std::uint32_t index, double time, bool fire) {
    TweenNode& n = _pool.At(index);
    if (n.kind == TweenKind::Sequence) return PlayTimeline(index, time, fire);
    return Write(n, time);
}

bool TweenManager::PlayTimeline(std::uint32_t index, double time, bool fire) {
    TweenNode& seq = _pool.At(index);
    const double pos = ClockPosition(seq, time);
    // In start order, so a tween that follows another on the same target reads the other's
    // end value even when one advance passes both. The timeline cannot change while it plays.
    for (std::size_t i = 0; i < seq.items.size(); ++i) {
        SequenceItem& item = seq.items[i];
        if (item.child == kNoNode) {
            if (item.fired || pos < item.at - kEps) continue;
            item.fired = true;
            if (fire) {
                Guarded(item.callback);
                if (!Alive(seq)) return false;
            }
            continue;
        }
        TweenNode& c = _pool.At(item.child);
        if (c.dead || (!c.started && pos < item.at - kEps)) continue;
        const double t = std::clamp(pos - item.at, 0.0, FullDuration(c));
        if (c.started && t == c.lastTotal) continue;  // not moved: leaves the target alone
        Goto(item.child, t, fire);
        if (!Alive(seq)) return false;
    }
    return true;
}

bool TweenManager::Rewind(std::uint32_t index) {
    TweenNode& n = _pool.At(index);
    if (n.kind != TweenKind::Sequence) return !n.started || Write(n, 0.0);
    // Latest first, so where several tweens share a target the earliest one's start wins.
    for (std::size_t i = n.items.size(); i-- > 0;) {
        SequenceItem& item = n.items[i];
        if (item.child == kNoNode) {
            item.fired = false;
            continue;
        }
        TweenNode& c = _pool.At(item.child);
        if (c.dead || !c.started) continue;
        if (!Rewind(item.child)) return false;
        c.loopIndex = 0;
        c.completed = false;
        c.lastTotal = 0.0;
    }
    return Alive(n);
}

void TweenManager::ReadStart(TweenNode& n) {
    if (n.kind == TweenKind::FloatProperty) {
        if (n.getter) {
            try {
                n.from.x = n.getter();
            } catch (const std::exception& e) {
                Report("getter", e.what());
            } catch (...) {
                Report("getter", "unknown failure");
            }
        }
        return;
    }
    ReadStartValues(n);
}

bool TweenManager::Write(TweenNode& n, double time) {
    if (n.kind == TweenKind::FloatSteps || n.kind == TweenKind::FloatProperty) {
        Guarded(n.onStep, n.from.x + (n.to.x - n.from.x) * Progress(n, time));
        return Alive(n);
    }
    WriteValues(n, time);
    return true;
}

// ---- ending ------------------------------------------------------------------------------

void TweenManager::KillNode(std::uint32_t index, bool complete) {
    TweenNode& n = _pool.At(index);
    if (n.dead) return;
    if (complete) {
        // Jump to the end of the current lap without firing anything inside.
        if (!n.started) {
            n.started = true;
            ReadStart(n);
        }
        if (!PlayLoop(index, n.duration, false)) return;
        n.lastTotal = FullDuration(n);
        if (!n.completed) {
            n.completed = true;
            if (!Fire(n, TweenEvent::Complete)) return;
        }
    }
    Finish(index);
}

void TweenManager::Finish(std::uint32_t index) {
    TweenNode& n = _pool.At(index);
    if (n.dead) return;
    n.dead = true;
    MarkInnerDead(index);
    Fire(n, TweenEvent::Kill);
    ResumeWaiters(index, true);
}

void TweenManager::MarkInnerDead(std::uint32_t index) {
    for (const SequenceItem& item : _pool.At(index).items) {
        if (item.child == kNoNode) continue;
        _pool.At(item.child).dead = true;
        MarkInnerDead(item.child);
    }
}

void TweenManager::ResumeWaiters(std::uint32_t index, bool inner) {
    TweenNode& n = _pool.At(index);
    // A resumed routine may end other waits; each node unlinks itself, so re-read the front.
    while (WaitNode* w = n.waiters.front()) {
        w->Unlink();
        w->handle.resume();
    }
    if (!inner) return;
    for (std::size_t i = 0; i < n.items.size(); ++i)
        if (n.items[i].child != kNoNode) ResumeWaiters(n.items[i].child, true);
}

int TweenManager::KillTweensOf(const Component& target, bool complete) {
    int killed = 0;
    // Only those present now: a tween a dying one starts from its callbacks lives on.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenNode& n = _pool.At(index);
        if (n.dead || n.parent != kNoNode || n.target != &target) continue;
        KillNode(index, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::OnTargetDestroyed(const Component& target) {
    if (_pool.InUse() == 0) return;
    for (std::uint32_t i = 0; i < _pool.Capacity(); ++i) {
        TweenNode& n = _pool.At(i);
        if (!n.inUse || n.dead || n.target != &target) continue;
        if (n.parent == kNoNode) {
            KillNode(i, false);
        } else {
            // Inside a sequence it just drops out; the sequence plays on without it.
            n.dead = true;
            n.target = nullptr;
            ResumeWaiters(i, false);
        }
    }
}

void TweenManager::KillAll() {
    // The size is read each time round: tweens built by OnKill callbacks die too.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t index = _active[i];
        const TweenNode& n = _pool.At(index);
        if (!n.dead && n.parent == kNoNode) KillNode(index, false);
    }
}

int TweenManager::EndingCount() const {
    int count = 0;
    for (std::uint32_t index : _active) {
        const TweenNode& n = _pool.At(index);
        if (!n.dead && n.parent == kNoNode && n.loops != -1) ++count;
    }
    return count;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (std::uint32_t index : _active) {
        const TweenNode& n = _pool.At(index);
        if (!n.dead && n.parent == kNoNode) ++count;
    }
    return count;
}

}  // namespace engine
