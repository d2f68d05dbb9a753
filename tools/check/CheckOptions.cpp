// CheckOptions.cpp -- reading milliner-check's command line.
#include "CheckOptions.hpp"

#include <charconv>
#include <sstream>
#include <thread>

namespace check {

namespace {
// Turns the argument list into options and later turns the text of --levels into level numbers.
// These are two steps because the number of levels is not known until the content is read: Parse
// stores the text as given, and LevelNumbers checks it against the count. Both stop at the first
// bad piece with a message that quotes it. Whole numbers go through ParseInt, which accepts text
// only if it is used up to its end, so "3x", "+3" and an empty string fail.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

// Options that are not given keep the values out came with. A repeated option replaces the earlier
// value, except --bot and --remote, which collect. After a failure out may be partly filled.
bool CheckOptions::Parse(const std::vector<std::string>& args, CheckOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad argument behind it is still an error.
            out.help = true;
            continue;
        }
        // The options that take a value. A new one needs an entry here and a branch below: with
        // the entry alone, it and its value would be swallowed without effect.
        static const std::vector<std::string> kValued = {"--levels", "--seeds", "--bot", "--jobs", "--json", "--csv",
                                                         "--plot", "--content", "--remote", "--max-seconds"};
        bool known = false;
        for (const std::string& k : kValued) known = known || k == a;
        if (!known) {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + ": missing value";
            return false;
        }
        // The increment steps over the value, so the loop does not read it as an option. A value
        // may start with a dash: --seeds -5 gets as far as the range check.
        const std::string& v = args[++i];
        if (a == "--levels") {
            out.levels = v;
        } else if (a == "--seeds") {
            if (!ParseInt(v, out.seeds) || out.seeds < 1 || out.seeds > 1000000) {
                error = "--seeds: \"" + v + "\" is not a whole number from 1 to 1000000";
                return false;
            }
        } else if (a == "--bot") {
            if (v != "greedy" && v != "random") {
                error = "--bot: \"" + v + "\" is not greedy or random";
                return false;
            }
            out.bots.push_back(v);
        } else if (a == "--jobs") {
            if (!ParseInt(v, out.jobs) || out.jobs < 1 || out.jobs > 1024) {
                error = "--jobs: \"" + v + "\" is not a whole number from 1 to 1024";
                return false;
            }
        } else if (a == "--json") {
            out.jsonFile = v;
        } else if (a == "--csv") {
            out.csvFile = v;
        } else if (a == "--plot") {
            out.plotFile = v;
        } else if (a == "--content") {
            out.contentFolder = v;
        } else if (a == "--remote") {
            if (v.find('=') == std::string::npos) {
                error = "--remote: \"" + v + "\" is not KEY=INTEGER";
                return false;
            }
            out.remote.push_back(v);
        } else if (a == "--max-seconds") {
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it cannot use, so "5s" leaves end on the s.
            // Writing !(s > 0.0) also refuses NaN, which s <= 0.0 would let through.
            if (*end != '\0' || !(s > 0.0) || s > 86400.0) {
                error = "--max-seconds: \"" + v + "\" is not a number of seconds between 0 and 86400";
                return false;
            }
            out.maxSeconds = s;
        }
    }
    // The default is added after the loop; set beforehand, it would stay in the list next to a
    // chosen --bot random.
    if (out.bots.empty()) out.bots.push_back("greedy");
    // Zero can only mean that --jobs was not given, as the option itself refuses 0.
    // hardware_concurrency may return 0 when it does not know, hence the minimum of 1.
    if (out.jobs == 0) out.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return true;
}

// For 12 levels, "1-4,7" gives 1, 2, 3, 4, 7: parts are taken in the order written, not sorted.
bool CheckOptions::LevelNumbers(int count, std::vector<int>& out, std::string& error) const {
    out.clear();
    if (levels == "all") {
        for (int i = 1; i <= count; ++i) out.push_back(i);
        return true;
    }
    std::stringstream in(levels);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-');
        int from = 0, to = 0;
        // A part without a dash is a range of one, so "7" becomes 7 to 7; the comma expression
        // copies from into to and yields true.
        const bool ok = dash == std::string::npos ? ParseInt(part, from) && (to = from, true)
                                                  : ParseInt(part.substr(0, dash), from) && ParseInt(part.substr(dash + 1), to);
        // "-3" fails because the text before the dash is empty, "1-2-3" because "2-3" is not a
        // number, and "2-1" because it runs backwards.
        if (!ok || from < 1 || to < from || to > count) {
            error = "--levels: \"" + part + "\" is not a level or range of levels from 1 to " + std::to_string(count);
            return false;
        }
        for (int i = from; i <= to; ++i) out.push_back(i);
    }
    // Only an empty levels text gets here, and Parse refuses that; it takes code that sets the
    // field directly. A lone comma already fails above as an empty part.
    if (out.empty()) {
        error = "--levels: \"" + levels + "\" names no level";
        return false;
    }
    return true;
}

// The defaults and exit codes are written out by hand, so they have to be changed together with
// CheckOptions and RunCheckCommand.
const char* CheckUsage() {
    return "usage: milliner-check [options]\n"
           "  plays each level many seeded times with the bot, on every core, and prints a table\n"
           "  --levels 1-12|all     positions in the level list (\"3\", \"1-4,7\"; default all)\n"
           "  --seeds N             plays per level and bot, seeded 1..N (default 50)\n"
           "  --bot greedy|random   the policy (repeat for both; default greedy)\n"
           "  --jobs N              worker processes (default: one per core)\n"
           "  --json FILE           the table and the measurements as JSON\n"
           "  --csv FILE            the table as CSV\n"
           "  --plot FILE.svg       the difficulty curve: win rate per level and bot\n"
           "  --content DIR         the content folder\n"
           "  --remote KEY=VALUE    a remote tuning integer (repeatable)\n"
           "  --max-seconds S       game seconds a play may take (default 600)\n"
           "exit: 0 checked, 1 a level file was refused, 2 bad arguments or content\n";
}

}  // namespace check
