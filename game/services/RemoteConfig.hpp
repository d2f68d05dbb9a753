// RemoteConfig.hpp -- the tuning integers the publisher's remote configuration would serve,
// here filled locally: from a tuning file and from `KEY=VALUE` overrides.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class RemoteConfig {
public:
    int Get(const std::string& key, int defaultValue) const;
    std::optional<int> Find(const std::string& key) const;
    void Set(const std::string& key, int value) { _values[key] = value; }
    void Remove(const std::string& key) { _values.erase(key); }

    // Reads a JSON object of integers (a regular file of at most 4 MB). On failure returns
    // false with a message naming the file, the key and the value, and keeps the values it had.
    bool LoadFile(const std::string& path, std::string& error);
    // The same for the file's text; `name` is what messages call it.
    bool LoadText(std::string_view text, const std::string& name, std::string& error);
    // Applies one "KEY=VALUE" override; false with a message when it is not of that form or
    // the value does not fit a 32-bit integer.
    bool ApplyOverride(const std::string& text, std::string& error);

    // One line for each key that is not in `known`, naming where it came from.
    std::vector<std::string> UnknownKeys(const std::set<std::string>& known) const;

private:
    std::map<std::string, int> _values;
    std::map<std::string, std::string> _sources;  // key -> the file or option that set it
};

}  // namespace game
