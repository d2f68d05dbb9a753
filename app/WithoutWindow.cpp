// WithoutWindow.cpp -- headless runs, --help and option errors, before any window is thought of.
#include "WithoutWindow.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/headless/HeadlessSession.hpp"

namespace app {

namespace {
// The process ends with a headless run: its memory goes back with it, the session unfreed. Held
// here, so that a leak checker sees it still reachable.
game::HeadlessSession* finishedRun = nullptr;
}  // namespace

std::optional<int> AnswerWithoutWindow(int argc, char** argv, AppOptions& options) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool screenshot = std::find(args.begin(), args.end(), "--screenshot") != args.end();
    // Headless runs are the headless runner's, options and all.
    if (!screenshot && std::find(args.begin(), args.end(), "--headless") != args.end()) {
        std::unique_ptr<game::HeadlessSession> finished;
        const int code = game::RunHeadlessCommand(args, std::cout, std::cerr, {}, &finished);
        finishedRun = finished.release();
        return code;
    }
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "milliner: %s\n%s", error.c_str(), AppUsage());
        return 2;
    }
    if (options.help) {
        std::printf("%s%s%s", AppUsage(), game::HeadlessUsage(), game::HeadlessToolUsage());
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
