// Replay.cpp -- replay files and the content digest.
#include "game/replay/Replay.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/headless/TextFile.hpp"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// Turns a finished headless session into a Replay, stores it as JSON, reads it back with checks,
// and turns it into options for a new run. The usual path is Of, Write, Read, then Options. Read
// stops at the first check that fails and leaves the reason in `error`, so a Replay it returns has
// passed them all. It does not compare digests: ContentDigest computes the value for the content
// at hand, and the comparison is the caller's.
constexpr std::size_t kMaxContentFileBytes = 4u << 20;

// The result is false every time, so a bool reader can report and leave in one statement; Read
// returns an optional and so returns nullopt itself after the call.
bool Fail(std::string& error, const fs::path& file, const std::string& field, const std::string& why) {
    error = file.string() + ": " + field + ": " + why;
    return false;
}

bool ReadIntMap(const Json& j, const char* field, std::map<std::string, int>& out, const fs::path& file, std::string& error) {
    // `j` is const, and indexing a const object by a key it lacks is undefined in this JSON
    // library, so contains must come first.
    if (!j.contains(field) || !j[field].is_object()) return Fail(error, file, field, "missing, or not an object of integers");
    for (const auto& [key, value] : j[field].items()) {
        if (!value.is_number_integer()) return Fail(error, file, std::string(field) + "." + key, value.dump() + " is not an integer");
        out[key] = value.get<int>();
    }
    return true;
}

bool ReadMoves(const Json& j, std::vector<PlayedMove>& out, const fs::path& file, std::string& error) {
    if (!j.contains("moves") || !j["moves"].is_array()) return Fail(error, file, "moves", "missing, or not a list");
    for (std::size_t i = 0; i < j["moves"].size(); ++i) {
        const Json& m = j["moves"][i];
        const std::string path = "moves[" + std::to_string(i) + "]";
        PlayedMove played;
        // Tested key by key so the error names the exact spot: a second move without an x is
        // reported as "moves[1].x", and one that is not an object as "moves[1].slot".
        for (const char* key : {"slot", "x", "y", "frame"})
            if (!m.is_object() || !m.contains(key) || !m[key].is_number_integer())
                return Fail(error, file, path + "." + key, "missing, or not an integer");
        played.move = {m["slot"].get<int>(), {m["x"].get<int>(), m["y"].get<int>()}};
        played.frame = m["frame"].get<int>();
        if (played.move.slot < 0 || played.frame < 0) return Fail(error, file, path, m.dump() + " has a negative slot or frame");
        // The outcome is optional: when it is missing or not text, the move is kept with the field
        // as PlayedMove sets it.
        if (m.contains("outcome") && m["outcome"].is_string()) played.outcome = m["outcome"].get<std::string>();
        out.push_back(played);
    }
    return true;
}
}  // namespace

Replay Replay::Of(const HeadlessSession& session, const std::string& contentDigest) {
    Replay r;
    r.contentDigest = contentDigest;
    r.seed = session.StartSeed();
    // Made absolute so the replay still finds its level from another working directory. An empty
    // name stays empty, which ContentDigest takes to mean that no level file was given.
    r.levelFile = session.LevelFile().empty() ? std::string() : fs::absolute(session.LevelFile()).lexically_normal().string();
    r.prefs = session.StartPrefs();
    r.remote = session.StartRemote();
    r.moves = session.PlayedMoves();
    r.frames = session.FramesPlayed();
    r.result = session.Result();
    r.finalDigest = session.Digest();
    return r;
}

// What was played comes from the replay; where the content and analytics lie, the time limit and
// the output form come from `base`. Just the moves themselves are handed over: the frames they
// were made on and the play's length stay in the Replay.
HeadlessOptions Replay::Options(const HeadlessOptions& base) const {
    HeadlessOptions o;
    o.game.contentFolder = base.game.contentFolder;
    o.game.services.analyticsFile = base.game.services.analyticsFile;
    for (const auto& [key, value] : remote) o.game.services.remoteOverrides.push_back(key + "=" + std::to_string(value));
    o.levelFile = levelFile;
    o.seed = seed;
    for (const auto& kv : prefs) o.prefs.push_back(kv);
    for (const PlayedMove& m : moves) o.moves.push_back(m.move);
    o.maxSeconds = base.maxSeconds;
    o.json = base.json;
    return o;
}

bool Replay::Write(const fs::path& file, std::string& error) const {
    Json moveList = Json::array();
    for (const PlayedMove& m : moves)
        moveList.push_back({{"slot", m.move.slot}, {"x", m.move.cell.x}, {"y", m.move.cell.y}, {"frame", m.frame}, {"outcome", m.outcome}});
    Json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["contentDigest"] = contentDigest;
    j["seed"] = seed ? Json(std::to_string(*seed)) : Json(nullptr);  // as text: JSON readers lose 64-bit integers
    j["levelFile"] = levelFile;
    j["prefs"] = prefs;
    j["remote"] = remote;
    j["moves"] = moveList;
    j["frames"] = frames;
    j["result"] = result;
    j["finalDigest"] = finalDigest;
    return WriteTextFile(file, j.dump(2) + "\n", error);
}

std::optional<Replay> Replay::Read(const fs::path& file, std::string& error) {
    const std::optional<std::string> text = ReadTextFile(file, kMaxFileBytes, error);
    if (!text) return std::nullopt;
    Json j;
    // Just parse errors are caught here. A get of the wrong type throws another exception, so the
    // code below tests a field's type before reading it.
    try {
        j = Json::parse(*text);
    } catch (const Json::parse_error& e) {
        error = file.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    Replay r;
    if (!j.is_object() || j.value("format", std::string()) != kFormat) {
        Fail(error, file, "format", "missing, or not \"" + std::string(kFormat) + "\"");
        return std::nullopt;
    }
    if (!j.contains("version") || j["version"] != kVersion) {
        Fail(error, file, "version", (j.contains("version") ? j["version"].dump() : "missing") + " is not " + std::to_string(kVersion));
        return std::nullopt;
    }
    for (const char* key : {"contentDigest", "finalDigest", "levelFile", "result"}) {
        if (!j.contains(key) || !j[key].is_string()) {
            Fail(error, file, key, "missing, or not text");
            return std::nullopt;
        }
    }
    r.contentDigest = j["contentDigest"].get<std::string>();
    r.finalDigest = j["finalDigest"].get<std::string>();
    r.levelFile = j["levelFile"].get<std::string>();
    r.result = j["result"].get<std::string>();
    if (j.contains("seed") && !j["seed"].is_null()) {
        // A seed stored as a bare number becomes an empty string here, which stoull refuses, so it
        // ends in the same error as bad text.
        const std::string s = j["seed"].is_string() ? j["seed"].get<std::string>() : std::string();
        try {
            std::size_t used = 0;
            r.seed = std::stoull(s, &used);
            // stoull stops quietly at the first character it cannot use: "12x" gives 12 with used
            // = 2 against a size of 3. It also accepts "-1" and wraps it to 18446744073709551615,
            // hence the test for the sign.
            if (used != s.size() || s.empty() || s[0] == '-') throw std::invalid_argument(s);
        } catch (const std::exception&) {
            Fail(error, file, "seed", j["seed"].dump() + " is not a whole number as text");
            return std::nullopt;
        }
    }
    // Compared as long long before the narrowing to int: 5000000000 is seen whole and refused,
    // while the limit, 1073741824, still fits.
    if (!j.contains("frames") || !j["frames"].is_number_integer() || j["frames"].get<long long>() < 0 || j["frames"].get<long long>() > (1 << 30)) {
        Fail(error, file, "frames", (j.contains("frames") ? j["frames"].dump() : std::string("missing")) + " is not a number of frames");
        return std::nullopt;
    }
    r.frames = j["frames"].get<int>();
    if (!ReadIntMap(j, "prefs", r.prefs, file, error) || !ReadIntMap(j, "remote", r.remote, file, error) || !ReadMoves(j, r.moves, file, error))
        return std::nullopt;
    return r;
}

std::string ContentDigest(const fs::path& contentFolder, const std::string& levelFile, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentFolder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        error = contentFolder.string() + ": cannot list the content folder: " + ec.message();
        return {};
    }
    // Directory order is unspecified and each hash feeds the next, so without the sort equal
    // folders could give different digests.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = Fnv1a("milliner-content");
    for (const fs::path& file : files) {
        const auto text = ReadTextFile(file, kMaxContentFileBytes, error);
        if (!text) return {};
        // The relative path with forward slashes keeps the folder's own location out of the
        // digest. The closing zero byte marks where the name ends, so "a" then "bc" does not hash
        // like "ab" then "c".
        hash = Fnv1a(fs::relative(file, contentFolder).generic_string() + '\0', hash);
        hash = Fnv1a(*text + '\0', hash);
    }
    if (!levelFile.empty()) {
        const auto text = ReadTextFile(levelFile, kMaxContentFileBytes, error);
        if (!text) return {};
        // The level's path is left out, unlike those above: the same bytes under another name give
        // the same digest.
        hash = Fnv1a("level:" + *text, hash);
    }
    return Hex64(hash);
}

}  // namespace game
