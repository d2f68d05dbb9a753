// AnalyticsRecorder.hpp -- keeps every analytics report in memory and, when asked for, also
// appends it as one JSON line to a file.
#pragma once

#include <string>
#include <vector>

#include "game/services/PublisherServices.hpp"

namespace game {

struct AnalyticsEntry {
    LevelReport kind;
    int level;
    friend bool operator==(const AnalyticsEntry&, const AnalyticsEntry&) = default;
};

class AnalyticsRecorder {
public:
    void Record(LevelReport kind, int level);

    // Starts writing every later report to `path` as {"event":...,"level":...} lines, replacing
    // what the file held. Only a regular file (or a new one) is written; false, with `error`
    // saying why, for anything else or when it cannot be opened.
    bool OpenFile(const std::string& path, std::string& error);

    AnalyticsRecorder() = default;
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;
    ~AnalyticsRecorder();

    const std::vector<AnalyticsEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }
    // Stops writing to the file (a forked look-ahead must not write into its parent's file).
    void CloseFile();

private:
    std::vector<AnalyticsEntry> _entries;
    int _file = -1;
};

}  // namespace game
