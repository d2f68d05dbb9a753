// Log.cpp -- in-memory debug log with an optional echo to stderr.
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {

namespace {
// Stores entries as raw text with a level; the prefix goes only to the stderr echo, so the
// exact-match counts compare against the text as it was passed in.
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Console: return "";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Drops the older half at once, so the costly shift is rare: at 20000 entries the first 10000
    // go, then the new one is added. A capacity of zero means no limit.
    if (_entries.size() >= capacity && capacity > 0) {
        _entries.erase(_entries.begin(), _entries.begin() + static_cast<long>(capacity / 2));
    }
    _entries.push_back({level, std::string(text)});
    // The precision bounds the print, since a string_view need not end in a null.
    if (echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

int Log::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : _entries) n += e.text == text;
    return n;
}

int Log::Count(std::string_view text, LogLevel level) const {
    int n = 0;
    for (const auto& e : _entries) n += e.level == level && e.text == text;
    return n;
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
