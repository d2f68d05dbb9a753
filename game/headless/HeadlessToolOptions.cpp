// HeadlessToolOptions.cpp -- the designer tools' options of a headless run: a bot, a recording,
// a replay.
#include "game/headless/HeadlessOptions.hpp"

namespace game {

// Keep this list in step with the branches of ParseHeadlessToolOption, which has no branch for an
// unknown name.
bool IsHeadlessToolOption(const std::string& option) { return option == "--bot" || option == "--record" || option == "--replay"; }

// Call it only with an option IsHeadlessToolOption accepts: another name with a non-empty value
// returns true and stores nothing. On failure `out` is left as it was and `error` starts with the
// option's name.
bool ParseHeadlessToolOption(const std::string& option, const std::string& value, HeadlessOptions& out, std::string& error) {
    if (value.empty()) {
        error = option + ": the value is empty";
        return false;
    }
    if (option == "--bot") {
        if (value != "greedy" && value != "random") {
            error = "--bot: \"" + value + "\" is not greedy or random";
            return false;
        }
        // A repeated option overwrites the earlier value, so the last one wins.
        out.bot = value;
    } else if (option == "--record") {
        out.recordFile = value;
    } else if (option == "--replay") {
        out.replayFile = value;
    }
    return true;
}

const char* HeadlessToolUsage() {
    return "  --bot greedy|random   a bot plays the level (--json lists its moves for --moves)\n"
           "  --record FILE         write a replay of the run (JSON)\n"
           "  --replay FILE         play a replay back; exit 3 when it does not end as recorded\n";
}

}  // namespace game
