// LevelTable.cpp -- summaries, the interval, and the three renderings of the table.
#include "LevelTable.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace check {

namespace {
// Adds up the plays of one level and bot into a row and writes rows as a text table, CSV or JSON.
// Summarise sorts each play into won, lost or unfinished and fills in the interval and the
// medians; the three writers then read finished rows and do no counting of their own. A row with a
// refusal message is handled separately, since it has no plays to report. Number formatting goes
// through shared helpers in the text and CSV forms, while JSON keeps the unrounded values.
std::string Fixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

std::string Percent(double v) { return Fixed(100.0 * v, 1) + "%"; }

// Quotes a field when it holds a comma, quote or newline, and doubles inner quotes: a"b becomes
// "a""b". LostText needs this because it joins its parts with commas.
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}
}  // namespace

void WilsonInterval(int wins, int plays, double& low, double& high) {
    // No plays means nothing is known, so the interval is the whole range; this also avoids
    // dividing by zero.
    if (plays <= 0) {
        low = 0.0;
        high = 1.0;
        return;
    }
    const double z = 1.959963984540054, n = plays, p = wins / n;
    // The centre is pulled from p towards one half, more strongly for few plays. For 8 wins in 10,
    // p is 0.8, the centre about 0.717 and the half width about 0.227, giving roughly 0.490 to
    // 0.943.
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    // With no wins the centre equals the half width, and with all wins their sum is 1. Setting
    // those ends outright keeps rounding from leaving a tiny remainder.
    low = wins == 0 ? 0.0 : std::max(0.0, centre - half);
    high = wins == plays ? 1.0 : std::min(1.0, centre + half);
}

// Takes a copy because it sorts. An even count averages the middle two: 3, 1, 8, 4 gives 3.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string LevelRow::LostText() const {
    std::string text;
    for (const auto& [goals, count] : lostWithGoalsLeft)
        text += (text.empty() ? "" : ", ") + std::to_string(goals) + (goals == 1 ? " goal" : " goals") + " left: " + std::to_string(count);
    // The unfinished count follows the losses, so a row without losses can still show text instead
    // of "-".
    if (unfinished) text += (text.empty() ? "" : ", ") + std::string("unfinished: ") + std::to_string(unfinished);
    return text.empty() ? "-" : text;
}

LevelRow Summarise(int level, const std::string& name, const std::string& bot, const std::vector<PlayResult>& plays) {
    LevelRow row;
    row.level = level;
    row.name = name;
    row.bot = bot;
    std::vector<double> moves, seconds;
    // Each play lands in one of three groups, so wins, losses and unfinished add up to `plays`.
    // Every play enters the medians, including errors, which may carry zero moves and seconds.
    for (const PlayResult& r : plays) {
        ++row.plays;
        moves.push_back(r.moves);
        seconds.push_back(r.seconds);
        if (r.result == "completed")
            ++row.wins;
        else if (r.result == "failed")
            ++row.lostWithGoalsLeft[r.goalsLeft];
        else
            ++row.unfinished;
    }
    WilsonInterval(row.wins, row.plays, row.winLow, row.winHigh);
    row.medianMoves = Median(moves);
    row.medianSeconds = Median(seconds);
    return row;
}

void PrintTable(std::ostream& out, const std::vector<LevelRow>& rows) {
    char line[512];
    // The widths here must match those of the row format below, or the columns drift apart.
    std::snprintf(line, sizeof line, "%-5s %-16s %-6s %5s %8s %17s %6s %8s  %s\n", "level", "name", "bot", "plays", "win rate", "95% interval",
                  "moves", "game s", "lost: the board filled with k goals left");
    out << line;
    for (const LevelRow& r : rows) {
        if (!r.refused.empty()) {
            std::snprintf(line, sizeof line, "%-5d %-16s %-6s refused: ", r.level, r.name.c_str(), r.bot.c_str());
            // The message is streamed separately, so its length isn't bound by the line buffer.
            out << line << r.refused << "\n";
            continue;
        }
        const std::string interval = Percent(r.winLow) + "-" + Percent(r.winHigh);
        std::snprintf(line, sizeof line, "%-5d %-16s %-6s %5d %8s %17s %6s %8s  ", r.level, r.name.c_str(), r.bot.c_str(), r.plays,
                      Percent(r.WinRate()).c_str(), interval.c_str(), Fixed(r.medianMoves, 1).c_str(), Fixed(r.medianSeconds, 1).c_str());
        out << line << r.LostText() << "\n";
    }
}

std::string TableCsv(const std::vector<LevelRow>& rows) {
    std::string csv = "level,name,bot,plays,wins,win_rate,win_low_95,win_high_95,median_moves,median_game_seconds,lost,refused\n";
    for (const LevelRow& r : rows) {
        // Refused rows keep all twelve columns, with zero counts. Their lost field is left empty
        // because LostText would return "-", which reads as a level with no losses.
        csv += std::to_string(r.level) + "," + CsvField(r.name) + "," + r.bot + "," + std::to_string(r.plays) + "," + std::to_string(r.wins) +
               "," + Fixed(r.WinRate(), 4) + "," + Fixed(r.winLow, 4) + "," + Fixed(r.winHigh, 4) + "," + Fixed(r.medianMoves, 1) + "," +
               Fixed(r.medianSeconds, 2) + "," + CsvField(r.refused.empty() ? r.LostText() : "") + "," + CsvField(r.refused) + "\n";
    }
    return csv;
}

nlohmann::ordered_json TableJson(const std::vector<LevelRow>& rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelRow& r : rows) {
        nlohmann::ordered_json j = {{"level", r.level}, {"name", r.name}, {"bot", r.bot}};
        if (!r.refused.empty()) {
            j["refused"] = r.refused;
        } else {
            nlohmann::ordered_json lost = nlohmann::ordered_json::object();
            // JSON keys must be strings, but the map is ordered by number, so "2" still comes
            // before "10".
            for (const auto& [goals, count] : r.lostWithGoalsLeft) lost[std::to_string(goals)] = count;
            // The keys are absent from refused rows, so a reader should test for `refused` first.
            j.update({{"plays", r.plays}, {"wins", r.wins}, {"winRate", r.WinRate()}, {"winInterval95", {r.winLow, r.winHigh}},
                      {"medianMoves", r.medianMoves}, {"medianGameSeconds", r.medianSeconds}, {"lostWithGoalsLeft", lost},
                      {"unfinished", r.unfinished}});
        }
        list.push_back(j);
    }
    return list;
}

}  // namespace check
