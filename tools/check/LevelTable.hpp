// LevelTable.hpp -- what the plays of one level and bot add up to, and the table, JSON and CSV
// made of those rows.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelPlayer.hpp"

namespace check {

struct LevelRow {
    int level = 0;
    std::string name;
    std::string bot;
    std::string refused;  // the loader's message for a level file it refused; no plays then
    int plays = 0;
    int wins = 0;
    double winLow = 0.0, winHigh = 0.0;  // 95% Wilson interval
    double medianMoves = 0.0;
    double medianSeconds = 0.0;
    std::map<int, int> lostWithGoalsLeft;  // the board filled with k goals left: plays
    int unfinished = 0;                    // out of time, or an error
    double WinRate() const { return plays ? static_cast<double>(wins) / plays : 0.0; }
    // "1 goal left: 12, 2 goals left: 3"; "-" when none was lost.
    std::string LostText() const;
};

// The 95% Wilson score interval of `wins` out of `plays`.
void WilsonInterval(int wins, int plays, double& low, double& high);
double Median(std::vector<double> values);

LevelRow Summarise(int level, const std::string& name, const std::string& bot, const std::vector<PlayResult>& plays);

void PrintTable(std::ostream& out, const std::vector<LevelRow>& rows);
std::string TableCsv(const std::vector<LevelRow>& rows);
nlohmann::ordered_json TableJson(const std::vector<LevelRow>& rows);

}  // namespace check
