// ProcessBench.cpp -- the milliner executable as a player or a tool meets it, timed from
// launch to exit: a whole level headless, and a cold start to the first frame drawn in a
// window (milliner handing over to milliner-window, software GL under Xvfb; skipped without a
// display).
//   xvfb-run -a build/dev/bench/milliner_bench --benchmark_filter=Process
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the executable with `args`, its output thrown away; its exit status.
int Run(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(MILLINER_APP));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(MILLINER_APP, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times one run of the executable with `args` per iteration; a failed run ends the case.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const char* failure) {
    for (auto _ : state)
        if (Run(args) != 0) {
            state.SkipWithError(failure);
            return;
        }
}

// The first level with six scripted moves, until the board rests after the last (9.2 game
// seconds; the level is not over yet).
void BM_ProcessHeadlessLevel(benchmark::State& state) {
    TimeRuns(state, {"--headless", "--seed", "5", "--moves", "0:0,0 1:1,0 2:2,0 0:0,1 1:1,1 2:2,1"}, "the headless run failed");
}

// A longer level to its end: the random bot plays level 16 (26.6 game seconds with this seed),
// so the start-up weighs less against the play than on the first level.
void BM_ProcessHeadlessLongLevel(benchmark::State& state) {
    TimeRuns(state, {"--headless", "--seed", "1", "--bot", "random", "--prefs", "Level=15", "--prefs", "DragDropTutorial=1"},
             "the headless run failed");
}

// A window opened, the game scene built and one frame drawn, then quit. Progress goes to a
// scratch data folder, not the player's. Mesa keeps the shaders it compiles in an on-disk cache
// (~/.cache/mesa_shader_cache): this case leaves it as the machine has it, warm after the first
// run, as a player meets every start after the first; set MESA_SHADER_CACHE_DISABLE=true to
// time every run as a first one.
void ColdStart(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    char folder[] = "/tmp/milliner-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    setenv("XDG_DATA_HOME", folder, 1);
    TimeRuns(state, {"--frames", "1"}, "the window run failed");
}

void BM_ProcessColdStartToFirstFrame(benchmark::State& state) { ColdStart(state); }

// The same with Mesa's shader cache off: every shader compiled afresh, as on the first start
// after an install or a driver update.
void BM_ProcessColdStartToFirstFrameNoShaderCache(benchmark::State& state) {
    const char* before = std::getenv("MESA_SHADER_CACHE_DISABLE");
    const std::string saved = before ? before : "";
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    ColdStart(state);
    if (before) setenv("MESA_SHADER_CACHE_DISABLE", saved.c_str(), 1);
    else unsetenv("MESA_SHADER_CACHE_DISABLE");
}

BENCHMARK(BM_ProcessHeadlessLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessHeadlessLongLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessColdStartToFirstFrameNoShaderCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
