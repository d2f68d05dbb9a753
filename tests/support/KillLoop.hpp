// KillLoop.hpp -- runs a child process that keeps saving and kills it with SIGKILL at random
// moments, again and again, checking what it left on disk after every kill.
//
// The child reports each save that returned by writing its number to a pipe, so the check
// knows the last save that was complete before the kill: it must be on disk (or the one the
// child was in the middle of), never anything older.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>

namespace testsupport {

// Rounds to run: `defaultRounds`, or MILLINER_KILL_ROUNDS when it is set (long sessions).
inline int KillRounds(int defaultRounds) {
    const char* env = std::getenv("MILLINER_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : defaultRounds;
}

// `child(report)` runs in the child and never returns; it calls report(n) after save n.
// `check(lastReported)` runs after each kill (-1: the child reported nothing) and returns
// false to stop the loop.
inline void KillLoop(int rounds, std::uint32_t seed, int maxDelayMicros, const std::function<void(const std::function<void(std::int64_t)>&)>& child,
                     const std::function<bool(std::int64_t)>& check) {
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            child([fd = fds[1]](std::int64_t n) {
                if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(3);
            });
            ::_exit(0);
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<int>(0, maxDelayMicros)(random));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::int64_t last = -1, n = 0;
        while (::read(fds[0], &n, sizeof n) == sizeof n) last = n;
        ::close(fds[0]);
        if (!check(last)) return;
    }
}

}  // namespace testsupport
