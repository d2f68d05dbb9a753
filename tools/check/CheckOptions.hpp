// CheckOptions.hpp -- the command line of milliner-check:
//   milliner-check [--levels 1-12|all] [--seeds N] [--bot greedy|random]... [--jobs N]
//                  [--json FILE] [--csv FILE] [--plot FILE.svg] [--content DIR] [--remote K=V]...
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct CheckOptions {
    std::string levels = "all";          // 1-based positions in the level list: "all", "3", "1-4,7"
    int seeds = 50;                      // plays per level and bot, seeded 1..N
    std::vector<std::string> bots;       // "greedy" when none is given
    int jobs = 0;                        // worker processes; 0: one per core
    std::string jsonFile, csvFile, plotFile;
    std::filesystem::path contentFolder = MILLINER_CONTENT_DIR;
    std::vector<std::string> remote;     // KEY=VALUE tuning overrides
    double maxSeconds = 600.0;           // game seconds a play may take
    bool help = false;

    static bool Parse(const std::vector<std::string>& args, CheckOptions& out, std::string& error);
    // The chosen positions (1-based) among `count` levels, in order; false with a message.
    bool LevelNumbers(int count, std::vector<int>& out, std::string& error) const;
};

const char* CheckUsage();

}  // namespace check
