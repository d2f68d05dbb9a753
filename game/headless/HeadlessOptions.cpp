// HeadlessOptions.cpp -- reading the headless command line.
#include "game/headless/HeadlessOptions.hpp"

#include <charconv>
#include <cstdlib>
#include <set>

#include "engine/io/JsonDocument.hpp"

namespace game {

namespace {

bool ParseKeyValue(const std::string& option, const std::string& text, std::pair<std::string, int>& out, std::string& error) {
    const auto eq = text.find('=');
    int value = 0;
    // Without an equals sign the parse starts at the beginning of the text, which is harmless
    // because the result is refused below. Only the first sign splits, so "a=b=3" tries to read
    // "b=3" and fails.
    const char* begin = text.data() + (eq == std::string::npos ? 0 : eq + 1);
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(begin, end, value);
    // Keys end up in JSON (the report, the prefs file), which holds only UTF-8 text.
    if (!engine::JsonDocument::IsValidUtf8(text)) {
        error = option + ": " + engine::JsonDocument::Excerpt(text) + " is not valid UTF-8 text";
        return false;
    }
    // The range message is kept for text that is digits to its end: "coins=3000000000" gets it,
    // while "coins=3000000000x" stops before the x and falls through to the general message.
    if (eq != std::string::npos && eq > 0 && ec == std::errc::result_out_of_range && p == end) {
        error = option + ": \"" + text + "\": " + std::string(begin, end) + " is outside the 32-bit integer range";
        return false;
    }
    if (eq == std::string::npos || eq == 0 || ec != std::errc() || p != end || begin == end) {
        error = option + ": \"" + text + "\" is not KEY=INTEGER";
        return false;
    }
    out = {text.substr(0, eq), value};
    return true;
}

}  // namespace

bool HeadlessOptions::Parse(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error) {
    // The game set-up reads its own options from the same list first, so the loop below only has
    // to step over them.
    if (!GameOptions::Parse(args, out.game, error)) return false;
    // Options read by the game set-up above, with the number of values each takes.
    static const std::set<std::string> kGameOptions = {"--content", "--remote", "--remote-file", "--analytics-out"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Each call moves the index on, so an option must call it exactly once, and only after
        // hasValue was checked. The next argument is taken whatever it looks like: "--level
        // --json" names a file "--json".
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (a == "--headless") continue;
        if (a == "--json") {
            out.json = true;
            continue;
        }
        if (kGameOptions.count(a)) {
            ++i;
            continue;
        }
        if (IsHeadlessToolOption(a)) {
            if (!hasValue) {
                error = a + ": missing value";
                return false;
            }
            if (!ParseHeadlessToolOption(a, value(), out, error)) return false;
            continue;
        }
        // This set and the chain below must list the same options. A name only in the chain is
        // refused as unknown; a name only in the set leaves its value unread, to be taken for the
        // next option.
        static const std::set<std::string> kValued = {"--level", "--seed", "--prefs", "--prefs-file", "--moves", "--max-seconds"};
        if (!kValued.count(a)) {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
        if (!hasValue) {
            error = a + ": missing value";
            return false;
        }
        if (a == "--level") {
            out.levelFile = value();
        } else if (a == "--seed") {
            const std::string& v = value();
            std::uint64_t seed = 0;
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // An unsigned parse accepts no minus sign, so "-1" is refused, and "12a" fails because
            // the parse stops before the end.
            if (ec != std::errc() || p != v.data() + v.size() || v.empty()) {
                error = "--seed: \"" + v + "\" is not a whole number";
                return false;
            }
            out.seed = seed;
        } else if (a == "--prefs") {
            std::pair<std::string, int> kv;
            if (!ParseKeyValue("--prefs", value(), kv, error)) return false;
            // Repeated pairs are kept in order and HeadlessSession::Begin sets them in that order,
            // so the last value given for a key wins.
            out.prefs.push_back(kv);
        } else if (a == "--prefs-file") {
            out.prefsFile = value();
        } else if (a == "--moves") {
            auto moves = ParseMoves(value(), error);
            if (!moves) return false;
            // A repeated --moves adds to the moves already read instead of replacing them.
            out.moves.insert(out.moves.end(), moves->begin(), moves->end());
        } else if (a == "--max-seconds") {
            const std::string& v = value();
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // The test is written as !(s > 0.0) so that NaN is refused as well; s <= 0.0 would let
            // it through. Infinity fails the upper bound, and 86400 itself is allowed.
            if (v.empty() || *end != '\0' || !(s > 0.0) || s > 86400.0) {
                error = "--max-seconds: \"" + v + "\" is not a number of seconds between 0 and 86400";
                return false;
            }
            out.maxSeconds = s;
        }
    }
    return true;
}

const char* HeadlessUsage() {
    return "usage: milliner --headless [options]\n"
           "  --level FILE          play this level file as the test level\n"
           "  --seed N              seed every random draw\n"
           "  --prefs KEY=VALUE     a saved key (repeatable); nothing is written to disk\n"
           "  --prefs-file PATH     keep the saved keys in this file\n"
           "  --remote KEY=VALUE    a remote tuning integer (repeatable)\n"
           "  --remote-file PATH    remote tuning integers from a JSON object\n"
           "  --analytics-out PATH  also write analytics reports to PATH as JSON lines\n"
           "  --content DIR         the content folder\n"
           "  --moves \"S:X,Y ...\"   drag the group of tray slot S to the cell (X, Y), in turn\n"
           "  --max-seconds S       game seconds before the run stops, mid-move too (default 300)\n"
           "  --json                print a JSON report of the run on stdout\n";
}

}  // namespace game
