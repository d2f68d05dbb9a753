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
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
namespace std {
template <class R, class... A>
struct coroutine_traits : std::experimental::coroutine_traits<R, A...> {};
}  // namespace std
#endif
