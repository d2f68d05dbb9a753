// HeadlessRun.hpp -- runs the headless command line in the test process as a fresh process
// would, and writes level files for it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/headless/HeadlessSession.hpp"
#include "game/presentation/TransitionData.hpp"

namespace game::testing {

struct HeadlessRun {
    int code = -1;
    std::string out, err;
    nlohmann::json report;  // the JSON report, when one was printed
};

inline HeadlessRun RunHeadless(std::vector<std::string> args) {
    TransitionData::isTransitionIn = true;  // each run is a fresh process
    args.insert(args.begin(), "--headless");
    std::ostringstream out, err;
    HeadlessRun r;
    r.code = RunHeadlessCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    if (!r.out.empty() && r.out.front() == '{') r.report = nlohmann::json::parse(r.out);
    return r;
}

// A fresh folder under the system's temporary folder, one per process: test runs of several
// builds or checkouts at once must not share it.
inline std::filesystem::path TempFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("milliner_test_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::filesystem::path WriteJson(const std::filesystem::path& file, const nlohmann::json& j) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(2);
    return file;
}

}  // namespace game::testing
