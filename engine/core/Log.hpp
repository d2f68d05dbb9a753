// Log.hpp -- the debug log and the console, both kept in memory so tests can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Console };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Console output: what the game prints outside its debug log (failures passed through).
    void Console(std::string_view text) { Write(LogLevel::Console, text); }

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Number of entries with exactly this text (any level when `level` is omitted).
    int Count(std::string_view text) const;
    int Count(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _entries.clear(); }

    // Echo every line to stderr as it is written (front ends turn this on).
    bool echo = false;
    // Oldest lines are dropped past this many, so a long session cannot grow without bound.
    std::size_t capacity = 20000;

private:
    void Write(LogLevel level, std::string_view text);
    std::vector<LogEntry> _entries;
};

}  // namespace engine
