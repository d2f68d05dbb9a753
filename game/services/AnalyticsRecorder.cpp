// AnalyticsRecorder.cpp -- in-memory reports and the optional JSON-lines file.
#include "game/services/AnalyticsRecorder.hpp"

#include <nlohmann/json.hpp>

namespace game {

void AnalyticsRecorder::Record(LevelReport kind, int level) {
    _entries.push_back({kind, level});
    if (!_file.is_open()) return;
    nlohmann::json line = {{"event", LevelReportName(kind)}, {"level", level}};
    // Flushed per line so a run that ends abruptly still leaves every report it made.
    _file << line.dump() << '\n' << std::flush;
}

bool AnalyticsRecorder::OpenFile(const std::string& path) {
    _file.close();
    _file.clear();
    _file.open(path, std::ios::out | std::ios::trunc);
    return _file.is_open();
}

}  // namespace game
