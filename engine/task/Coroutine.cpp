// Coroutine.cpp -- the out-of-line resume (see Coroutine.hpp).
#include "engine/task/Coroutine.hpp"

namespace engine::coro {

void ResumeOutOfLine(coroutine_handle<> h) noexcept { h.resume(); }

}  // namespace engine::coro
