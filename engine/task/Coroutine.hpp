// Coroutine.hpp -- <coroutine> where the standard library has it, the experimental header where
// only that exists (the web toolchain's older libc++).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
// The experimental names alone: clang refuses a std::coroutine_traits declared beside them.
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

namespace engine::coro {
// Resumes `h` with an ordinary call that the optimiser cannot turn into a tail call: resuming in
// tail position of an inlined await_suspend would need WebAssembly tail calls, which older
// phone browsers lack. Defined out of line for that reason.
void ResumeOutOfLine(coroutine_handle<> h) noexcept;
}  // namespace engine::coro
