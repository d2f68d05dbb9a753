// Task.hpp -- the awaitable routine type: an eager C++20 coroutine that can be awaited once.
//
// Calling a routine runs it at once up to its first suspension. When it finishes, the routine
// awaiting it resumes inline with its result or its exception. A task nobody awaits is either
// kept alive by its owner (Component::StartRoutine) or destroyed with its handle, which ends it
// without resuming.
//
// The awaiter is resumed with a plain call, not symmetric transfer: the web toolchain would
// need WebAssembly tail calls for that, which older phone browsers lack.
#pragma once

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/BlockPool.hpp"
#include "engine/task/Coroutine.hpp"

namespace engine {

template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
    coro::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool done = false;
    // Set by the owner of a fire-and-forget routine; called when it finishes with no awaiter.
    void (*onDetachedDone)(void* context, coro::coroutine_handle<> self) = nullptr;
    void* detachedContext = nullptr;
    // Links in the owner's list of fire-and-forget routines, so keeping one allocates nothing.
    PromiseBase* ownerPrev = nullptr;
    PromiseBase* ownerNext = nullptr;

    // Frames come from the recycling pool, so starting a routine does not allocate.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

    coro::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> self) noexcept {
            PromiseBase& p = self.promise();
            p.done = true;
            // Either call may destroy this frame: touch nothing of it afterwards.
            if (p.continuation) {
                coro::ResumeOutOfLine(p.continuation);
            } else if (p.onDetachedDone) {
                p.onDetachedDone(p.detachedContext, self);
            }
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) noexcept : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const noexcept { return static_cast<bool>(_h); }
    bool done() const noexcept { return !_h || _h.promise().done; }
    bool failed() const noexcept { return _h && _h.promise().exception != nullptr; }
    std::exception_ptr exception() const noexcept { return _h ? _h.promise().exception : nullptr; }
    // Rethrows a stored exception, else returns the result. Only for a finished task.
    decltype(auto) Result() {
        auto& p = _h.promise();
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }
    Handle handle() const noexcept { return _h; }
    // Gives up ownership without destroying the frame.
    Handle Release() noexcept { return std::exchange(_h, {}); }

    // co_await: resumes the awaiter when this task finishes.
    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.promise().done; }
        void await_suspend(coro::coroutine_handle<> awaiting) const noexcept { h.promise().continuation = awaiting; }
        decltype(auto) await_resume() const {
            auto& p = h.promise();
            if (p.exception) std::rethrow_exception(p.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_h}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_h}; }

private:
    void Reset() noexcept {
        if (_h) std::exchange(_h, {}).destroy();
    }
    Handle _h;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}
}  // namespace detail

// A task that is already complete; for operations that have nothing to wait for.
inline Task<void> CompletedTask() { co_return; }

}  // namespace engine
