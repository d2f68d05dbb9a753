// HeadlessOptions.hpp -- the command line of a headless run:
//   milliner --headless [--level FILE] [--seed N] [--prefs KEY=VALUE]... [--prefs-file PATH]
//            [--remote KEY=VALUE]... [--remote-file PATH] [--analytics-out PATH] [--content DIR]
//            [--moves "SLOT:X,Y ..."] [--max-seconds S] [--json]
//            [--bot greedy|random] [--record FILE] [--replay FILE]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/GameSetup.hpp"
#include "game/headless/MoveScript.hpp"

namespace game {

struct HeadlessOptions {
    GameOptions game;                                  // content and publisher services
    std::string levelFile;                             // played as the test level when set
    std::optional<std::uint64_t> seed;                 // every random draw of the run
    std::vector<std::pair<std::string, int>> prefs;    // seeds the saved keys
    std::string prefsFile;                             // saves to this file instead of memory
    std::vector<ScriptedMove> moves;
    double maxSeconds = 300.0;                         // game time before the run gives up
    bool json = false;                                 // print the report on stdout

    // --- designer tools (HeadlessToolOptions.cpp)
    std::string bot;         // a player policy chooses the moves: "greedy" or "random"
    std::string recordFile;  // writes a replay of the run here
    std::string replayFile;  // plays this replay back and checks its final digest
    // --- end of designer tools

    // Every argument must be understood; false with a message otherwise.
    static bool Parse(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
};

const char* HeadlessUsage();

// The designer tools' options: true when `option` is one of them (it takes a value).
bool IsHeadlessToolOption(const std::string& option);
bool ParseHeadlessToolOption(const std::string& option, const std::string& value, HeadlessOptions& out, std::string& error);
const char* HeadlessToolUsage();

}  // namespace game
