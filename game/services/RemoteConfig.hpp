// RemoteConfig.hpp -- the tuning integers the publisher's remote configuration would serve,
// here filled locally: from a tuning file and from `KEY=VALUE` overrides.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

class RemoteConfig {
public:
    int Get(const std::string& key, int defaultValue) const;
    std::optional<int> Find(const std::string& key) const;
    void Set(const std::string& key, int value) { _values[key] = value; }
    void Remove(const std::string& key) { _values.erase(key); }

    // Reads a JSON object of integers. On failure returns false with a message naming the
    // file, the key and the value, and keeps the values it had.
    bool LoadFile(const std::string& path, std::string& error);
    // Applies one "KEY=VALUE" override; false with a message when it is not of that form.
    bool ApplyOverride(const std::string& text, std::string& error);

private:
    std::map<std::string, int> _values;
};

}  // namespace game
