// Scheduler.hpp -- waits in game time and in frames, served in the routine phase of a frame.
//
//   Delay(ms):      skips the frame it is made in, then resumes in the first frame at which the
//                   game time summed since it was made reaches ms. Delay(0) resumes next frame.
//   DelayFrame(n):  resumes n frames (n >= 1) after the frame it was made in.
//
// Routines resume in the order their waits were made. Waits made while the scheduler runs
// are served from the next frame on.
#pragma once

#include "engine/core/Time.hpp"
#include "engine/task/WaitList.hpp"

namespace engine {

class Scheduler;

class TimeWait : public WaitNode {
public:
    int createdFrame = 0;
    int dueFrame = 0;          // frame waits: resume at this frame count
    double startTime = 0.0;    // time waits: game time when made
    double seconds = -1.0;     // < 0 for a frame wait
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : _time(time) {}

    // Resumes every due routine; called once per frame by the engine.
    void RunDue();
    bool Idle() const { return _waiting.empty(); }

    struct DelayAwaiter {
        Scheduler& scheduler;
        double seconds;
        int frames;
        TimeWait node{};
        bool await_ready() const noexcept { return false; }
        void await_suspend(coro::coroutine_handle<> h) noexcept { scheduler.Add(node, h, seconds, frames); }
        void await_resume() const noexcept {}
    };

    DelayAwaiter Delay(int milliseconds) { return DelayAwaiter{*this, milliseconds / 1000.0, 0}; }
    DelayAwaiter DelaySeconds(double seconds) { return DelayAwaiter{*this, seconds, 0}; }
    DelayAwaiter DelayFrame(int frames) { return DelayAwaiter{*this, -1.0, frames < 1 ? 1 : frames}; }
    DelayAwaiter NextFrame() { return DelayFrame(1); }

private:
    void Add(TimeWait& node, coro::coroutine_handle<> h, double seconds, int frames) noexcept;
    bool Due(const TimeWait& w) const noexcept;

    const Time& _time;
    WaitList _waiting;
};

}  // namespace engine
