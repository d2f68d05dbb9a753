// CheckRunner.cpp -- the worker pool.
#include "CheckRunner.hpp"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/io/FdIo.hpp"

namespace check {

namespace {

using engine::WriteAll;

using Clock = std::chrono::steady_clock;

// Reads lines from `fd` into `pending`; false at the end of the stream.
bool ReadLines(int fd, std::string& pending, std::vector<std::string>& lines) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // An interrupted read counts as success with no new lines, so callers must be ready to call
    // again.
    if (n < 0 && errno == EINTR) return true;
    // Read errors other than an interruption are treated like the end of the stream.
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
    // A read can end in the middle of a line: "3\n7\n1" yields 3 and 7 and leaves the 1 in pending
    // until its rest arrives.
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) lines.push_back(pending.substr(0, nl));
    return true;
}

// The worker: reads task numbers, one a line, answers "worker task result...", until "-1".
[[noreturn]] void Work(int worker, int tasksFd, int resultsFd, const std::vector<PlayTask>& tasks, const CheckOptions& options) {
    // One player serves all the plays of this worker.
    LevelPlayer player(options);
    std::string pending;
    std::vector<std::string> lines;
    for (;;) {
        // The end of the stream stops the worker as "-1" does, so it also ends when the parent
        // closes the pipe or dies. _exit skips the exit handlers and stream buffers inherited from
        // the parent.
        while (lines.empty())
            if (!ReadLines(tasksFd, pending, lines)) ::_exit(0);
        const int task = std::stoi(lines.front());
        lines.erase(lines.begin());
        if (task < 0) ::_exit(0);
        const PlayResult r = player.Play(tasks[static_cast<std::size_t>(task)]);
        // One short line per write: pipes keep writes under 4096 bytes whole.
        if (!WriteAll(resultsFd, std::to_string(worker) + ' ' + std::to_string(task) + ' ' + r.Line() + '\n')) ::_exit(1);
    }
}

// Redraws one line on stderr, which keeps it out of the table on the output stream; the spaces at
// the end cover the remains of a longer line. With 40 of 100 plays done in 8 s, the rate is 5
// plays/s and 12 s are left.
void Progress(std::size_t done, std::size_t total, int levelsDone, int levelCount, Clock::time_point start) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0.0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0.0;
    std::fprintf(stderr, "\rmilliner-check: levels %d/%d done, plays %zu/%zu, %.1f plays/s, %.0f s left   ", levelsDone, levelCount, done,
                 total, rate, left);
    std::fflush(stderr);
}

}  // namespace

// Forks the workers and gives each one task at a time; the next goes out when an answer comes
// back, so quick workers take more. Answers are stored by task index, which keeps the result in
// the order of tasks however the plays finish.
std::vector<PlayResult> RunAll(const std::vector<PlayTask>& tasks, const CheckOptions& options, int levelCount, RunStats& stats) {
    std::vector<PlayResult> results(tasks.size());
    // More workers than tasks would have nothing to do: 3 tasks with 8 jobs start 3.
    const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(tasks.size())));
    stats.jobs = jobs;
    const Clock::time_point start = Clock::now();
    int resultsPipe[2];
    if (tasks.empty() || ::pipe(resultsPipe) != 0) return results;
    std::fflush(nullptr);  // nothing buffered is written twice by the workers

    std::vector<int> taskFds;
    std::vector<pid_t> pids;
    for (int w = 0; w < jobs; ++w) {
        int taskPipe[2];
        // If a pipe or a fork fails, the workers started so far carry on. With none at all, the
        // first read below meets the end of the stream and the tasks end as errors.
        if (::pipe(taskPipe) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(resultsPipe[0]);
            ::close(taskPipe[1]);
            // The child inherits the write ends of the earlier workers' task pipes. Left open
            // here, they would keep those workers from seeing the end of their stream when the
            // parent closes its own copy.
            for (int fd : taskFds) ::close(fd);
            // Work does not return, so the child never runs the parent's code below.
            Work(w, taskPipe[0], resultsPipe[1], tasks, options);
        }
        ::close(taskPipe[0]);
        if (pid < 0) {
            ::close(taskPipe[1]);
            break;
        }
        taskFds.push_back(taskPipe[1]);
        pids.push_back(pid);
    }
    ::close(resultsPipe[1]);

    // Remaining plays per level, for the "levels done" count.
    std::map<int, std::size_t> leftPerLevel;
    for (const PlayTask& t : tasks) ++leftPerLevel[t.level];
    int levelsDone = 0;
    // The longest plays first (the look-ahead bot, the later levels), so no worker is left with
    // a long tail while the others idle.
    std::vector<std::size_t> order(tasks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // For levels 1 and 3 with both bots the order is greedy 3, greedy 1, random 3, random 1. The
    // stable sort keeps plays that tie in their seed order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool ga = tasks[a].bot == "greedy", gb = tasks[b].bot == "greedy";
        return ga != gb ? ga : tasks[a].level > tasks[b].level;
    });
    std::size_t next = 0, done = 0;
    // Each call uses up one entry of order; when none is left it gives "-1", which tells the
    // worker to stop.
    auto nextTask = [&]() { return std::to_string(next < order.size() ? static_cast<long>(order[next++]) : -1L) + "\n"; };
    for (std::size_t w = 0; w < taskFds.size(); ++w) WriteAll(taskFds[w], nextTask());

    std::string pending;
    // Set one second back so that the first answers are shown at once.
    Clock::time_point lastShown = Clock::now() - std::chrono::seconds(1);
    while (done < tasks.size()) {
        pollfd p{resultsPipe[0], POLLIN, 0};
        // The timeout keeps the progress line moving while long plays bring no answers.
        if (::poll(&p, 1, 500) == 0) {
            Progress(done, tasks.size(), levelsDone, levelCount, start);
            continue;
        }
        std::vector<std::string> lines;
        // The stream can end only because the parent closed its own write end after forking;
        // otherwise this read would block for ever once the workers were gone.
        if (!ReadLines(resultsPipe[0], pending, lines) && lines.empty()) break;  // every worker is gone
        for (const std::string& line : lines) {
            std::size_t worker = 0, task = 0;
            std::size_t used = 0;
            // For a line starting "2 17 ", used is 1; the rest starts " 17 ", where stoul skips
            // the space and sets used2 to 3. FromLine then gets the text from index 4 on.
            worker = std::stoul(line, &used);
            std::size_t used2 = 0;
            task = std::stoul(line.substr(used), &used2);
            PlayResult r;
            // Both numbers are checked before they are used as indexes below.
            if (task >= tasks.size() || worker >= taskFds.size() || !PlayResult::FromLine(line.substr(used + used2), r)) continue;
            results[task] = r;
            ++done;
            // The count reaches 0 once per level, at the last of its plays, whichever bot played
            // it.
            if (--leftPerLevel[tasks[task].level] == 0) ++levelsDone;
            WriteAll(taskFds[worker], nextTask());
        }
        // Redrawing at most about four times a second keeps short plays from flooding the
        // terminal.
        if (Clock::now() - lastShown > std::chrono::milliseconds(250)) {
            Progress(done, tasks.size(), levelsDone, levelCount, start);
            lastShown = Clock::now();
        }
    }
    Progress(done, tasks.size(), levelsDone, levelCount, start);
    std::fprintf(stderr, "\n");
    // This has to come before the wait: a worker still waiting for a task ends only when its pipe
    // closes, and waitpid would otherwise never return.
    for (int fd : taskFds) ::close(fd);
    ::close(resultsPipe[0]);
    // Besides clearing away the children, the wait is needed for the figures below:
    // RUSAGE_CHILDREN counts only children that have been waited for.
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    // User and system time are added together, with the microseconds turned into fractions of a
    // second.
    stats.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    stats.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A task no worker answered stays "error".
    for (PlayResult& r : results)
        if (r.result.empty()) r.result = "error";
    return results;
}

}  // namespace check
