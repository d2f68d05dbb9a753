// TweenHandle.hpp -- the value handles game code keeps for its tweens and sequences.
//
// A handle is an index and a generation into the TweenManager's storage, so it can be kept
// across frames and asked about a tween long gone: once the tween has completed or been killed,
// IsActive() is false and every setter and control is a safe no-op. A default handle names no
// tween. `co_await handle;` resumes the routine when the tween completes or is killed (at once
// if it already has).
//
// A tween placed in a sequence is controlled through that sequence: Kill, Complete, Pause and
// Play on it do nothing, and its delay and loops are fixed when it is added. It stays active as
// long as its sequence; awaiting it resumes when it completes inside the sequence, or when the
// sequence goes away first.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/task/Coroutine.hpp"
#include "engine/task/WaitList.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class TweenManager;

// How a tween or sequence set to loop starts each new loop: from its start values again.
enum class LoopType { Restart };

class TweenHandle {
public:
    TweenHandle() = default;

    // Not yet completed or killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // One loop, in seconds (for a sequence: the latest end of anything in it).
    float Duration() const;
    // Seconds played since it started, its delay not counted, loops included.
    float Elapsed() const;

    // Stops where it stands and fires only OnKill; with complete, first jumps to the end state and
    // fires OnComplete (a sequence's inner callbacks do not run). Something looping forever
    // completes at the end of its current loop.
    void Kill(bool complete = false) const;
    // Kill(true).
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    // Same tween; a dead handle equals only handles to the same dead slot and generation.
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._manager == b._manager && a._index == b._index && a._generation == b._generation;
    }

    struct Awaiter {
        TweenManager* manager;
        std::uint32_t index;
        std::uint32_t generation;
        WaitNode node{};
        bool await_ready() const noexcept;
        bool await_suspend(coro::coroutine_handle<> h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{_manager, _index, _generation}; }

protected:
    friend class TweenManager;
    friend class Sequence;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}

    void DoSetEase(Ease ease) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops) const;
    enum class Callback { Start, Update, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> f) const;

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// The chainable setters, returning the handle's own type.
template <class Self>
class TweenSetters : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // The curve of the tween's own progress; on a sequence it remaps the sequence's clock.
    Self& SetEase(Ease ease) {
        DoSetEase(ease);
        return Me();
    }
    // Waits this long after its first advance before starting; on a sequence it is an interval
    // at its start that shifts everything in it.
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    // -1 loops forever; a tween looping forever never completes on its own.
    Self& SetLoops(int loops, LoopType = LoopType::Restart) {
        DoSetLoops(loops);
        return Me();
    }
    // Once, when it starts, before its first values apply.
    Self& OnStart(std::function<void()> f) { return Set(Callback::Start, std::move(f)); }
    // Every advance, after its values apply.
    Self& OnUpdate(std::function<void()> f) { return Set(Callback::Update, std::move(f)); }
    // When it reaches its end, or is completed by Complete() or Kill(true).
    Self& OnComplete(std::function<void()> f) { return Set(Callback::Complete, std::move(f)); }
    // When it goes away: after completing, or when killed.
    Self& OnKill(std::function<void()> f) { return Set(Callback::Kill, std::move(f)); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Set(Callback which, std::function<void()> f) {
        DoSetCallback(which, std::move(f));
        return Me();
    }
};

// A single animated value.
class Tween : public TweenSetters<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    using TweenSetters<Tween>::TweenSetters;
};

}  // namespace engine
