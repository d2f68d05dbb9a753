// AnalyticsRecorder.cpp -- in-memory reports and the optional JSON-lines file.
#include "game/services/AnalyticsRecorder.hpp"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/io/FdIo.hpp"
#include "engine/io/RegularFile.hpp"

namespace game {

AnalyticsRecorder::~AnalyticsRecorder() {
    if (_file >= 0) ::close(_file);
}

void AnalyticsRecorder::Record(LevelReport kind, int level) {
    _entries.push_back({kind, level});
    if (_file < 0) return;
    const std::string line = nlohmann::json{{"event", LevelReportName(kind)}, {"level", level}}.dump() + "\n";
    // Written per line so a run that ends abruptly still leaves every report it made.
    engine::WriteAll(_file, line);
}

void AnalyticsRecorder::CloseFile() {
    if (_file >= 0) ::close(_file);
    _file = -1;
}

bool AnalyticsRecorder::OpenFile(const std::string& path, std::string& error) {
    if (_file >= 0) ::close(_file);
    _file = engine::RegularFile::OpenForWriting(path, error);
    return _file >= 0;
}

}  // namespace game
