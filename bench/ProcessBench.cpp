// ProcessBench.cpp -- the milliner executable as a player or a tool meets it, timed from
// launch to exit: a whole level headless, and a cold start to the first frame drawn in a
// window (milliner handing over to milliner-window, software GL under Xvfb; skipped without a
// display). Two floor cases time the same kinds of start with nothing of the game in them, so
// that what a case takes above its floor, the game's own work, can be read off one run.
//   xvfb-run -a build/dev/bench/milliner_bench --benchmark_filter=Process
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs `program` with `args`, its output thrown away; its exit status.
int Run(const char* program, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times one run of `program` with `args` per iteration; a failed run ends the case.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const char* failure, const char* program = MILLINER_APP) {
    for (auto _ : state)
        if (Run(program, args) != 0) {
            state.SkipWithError(failure);
            return;
        }
}

// The floor under the headless cases: the executable started, asked for its usage and ended.
void BM_ProcessHeadlessFloor(benchmark::State& state) { TimeRuns(state, {"--headless", "--help"}, "the usage run failed"); }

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
void ColdStart(benchmark::State& state, const char* program = MILLINER_APP, std::vector<std::string> args = {"--frames", "1"}) {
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
    TimeRuns(state, args, "the window run failed", program);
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

#ifdef MILLINER_WINDOW_FLOOR
// The floor under the cold starts: the engine's window opened as the game opens it and one
// cleared frame shown, by a program that holds nothing of the game.
void BM_ProcessWindowFloor(benchmark::State& state) { ColdStart(state, MILLINER_WINDOW_FLOOR, {}); }
#endif

BENCHMARK(BM_ProcessHeadlessFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessHeadlessLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessHeadlessLongLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef MILLINER_WINDOW_FLOOR
BENCHMARK(BM_ProcessWindowFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
BENCHMARK(BM_ProcessColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessColdStartToFirstFrameNoShaderCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
