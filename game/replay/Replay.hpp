// Replay.hpp -- a play as data: the content it was played on (a digest), the seed, the saved
// and remote keys at its start, each move with the frame it was made on, and a digest of the
// final state (cells, tray, goals, events). Played back, the same moves on the same content
// must end in the same digest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/headless/HeadlessOptions.hpp"
#include "game/headless/HeadlessSession.hpp"

namespace game {

struct Replay {
    static constexpr const char* kFormat = "milliner-replay";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    std::string contentDigest;
    std::optional<std::uint64_t> seed;
    std::string levelFile;  // the test level played, when one was
    std::map<std::string, int> prefs;   // saved keys at the start
    std::map<std::string, int> remote;  // remote tuning keys at the start
    std::vector<PlayedMove> moves;
    int frames = 0;  // the play's length: a replay plays on to exactly this frame
    std::string result;
    std::string finalDigest;

    // What the session played, after its run.
    static Replay Of(const HeadlessSession& session, const std::string& contentDigest);
    // The options that play this replay back, on `base`'s content folder.
    HeadlessOptions Options(const HeadlessOptions& base) const;

    bool Write(const std::filesystem::path& file, std::string& error) const;
    // Nothing, with `error` naming the file, field and value, when the file is not a replay.
    static std::optional<Replay> Read(const std::filesystem::path& file, std::string& error);
};

// A digest of every .json file of the content folder (by relative path and bytes) and of the
// test level file when one is given; empty with `error` when a file cannot be read.
std::string ContentDigest(const std::filesystem::path& contentFolder, const std::string& levelFile, std::string& error);

}  // namespace game
