// Scheduler.cpp -- serving time and frame waits.
#include "engine/task/Scheduler.hpp"

namespace engine {

void Scheduler::Add(TimeWait& node, coro::coroutine_handle<> h, double seconds, int frames) noexcept {
    node.handle = h;
    node.createdFrame = _time.frameCount;
    node.startTime = _time.time;
    node.seconds = seconds;
    node.dueFrame = _time.frameCount + frames;
    _waiting.PushBack(node);
}

bool Scheduler::Due(const TimeWait& w) const noexcept {
    if (_time.frameCount <= w.createdFrame) return false;
    if (w.seconds < 0) return _time.frameCount >= w.dueFrame;
    // A hair of tolerance so a sum of float frame steps that should equal the delay counts.
    return _time.time - w.startTime >= w.seconds - 1e-9;
}

void Scheduler::RunDue() {
    // Take the current waits aside; anything registered while resuming lands in _waiting and
    // waits for the next frame. A node destroyed meanwhile unlinks itself from `pass`.
    WaitList pass, kept;
    pass.Splice(_waiting);
    while (WaitNode* n = pass.front()) {
        auto& w = static_cast<TimeWait&>(*n);
        if (Due(w)) {
            w.Unlink();
            w.handle.resume();
        } else {
            kept.PushBack(w);
        }
    }
    // Keep registration order: the older waits first, then those made during this pass.
    kept.Splice(_waiting);
    _waiting.Splice(kept);
}

}  // namespace engine
