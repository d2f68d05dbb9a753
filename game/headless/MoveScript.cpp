// MoveScript.cpp -- parsing "SLOT:X,Y" tokens.
#include "game/headless/MoveScript.hpp"

#include <charconv>
#include <sstream>

namespace game {

namespace {
// The whole string must be a number: p == end turns away "3a", and ec reports an overflow.
// from_chars takes a minus sign but no plus sign or leading space.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

// Tokens are split at any whitespace. Empty text gives an empty list, not a failure; one bad token
// discards the moves before it.
std::optional<std::vector<ScriptedMove>> ParseMoves(const std::string& text, std::string& error) {
    std::vector<ScriptedMove> moves;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto colon = token.find(':');
        // The comma is sought after the colon, so "1,2:3" is refused. For "2:-1,3" the colon is at
        // 1 and the comma at 4, which gives slot 2, x -1 and y 3.
        const auto comma = token.find(',', colon == std::string::npos ? 0 : colon);
        ScriptedMove m;
        if (colon == std::string::npos || comma == std::string::npos || !ParseInt(token.substr(0, colon), m.slot) ||
            !ParseInt(token.substr(colon + 1, comma - colon - 1), m.cell.x) || !ParseInt(token.substr(comma + 1), m.cell.y)) {
            error = "--moves: \"" + token + "\" is not SLOT:X,Y";
            return std::nullopt;
        }
        // Only the slot has a lower limit; negative cell coordinates pass.
        if (m.slot < 0) {
            error = "--moves: \"" + token + "\": the slot must be 0 or more";
            return std::nullopt;
        }
        moves.push_back(m);
    }
    return moves;
}

std::string FormatMoves(const std::vector<ScriptedMove>& moves) {
    std::string text;
    for (const ScriptedMove& m : moves) {
        if (!text.empty()) text += ' ';
        text += std::to_string(m.slot) + ":" + std::to_string(m.cell.x) + "," + std::to_string(m.cell.y);
    }
    return text;
}

}  // namespace game
