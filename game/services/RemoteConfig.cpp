// RemoteConfig.cpp -- tuning values, the tuning file and command-line overrides.
#include "game/services/RemoteConfig.hpp"

#include <charconv>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

namespace game {

int RemoteConfig::Get(const std::string& key, int defaultValue) const { return Find(key).value_or(defaultValue); }

std::optional<int> RemoteConfig::Find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::nullopt : std::optional<int>(it->second);
}

bool RemoteConfig::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the tuning file";
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + ": the tuning file must be a JSON object of integers";
        return false;
    }
    std::map<std::string, int> read;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "$schema") continue;
        const nlohmann::json& v = it.value();
        const bool fits = v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
        if (!fits) {
            error = path + ": " + it.key() + ": " + v.dump() + " is not a 32-bit integer";
            return false;
        }
        read[it.key()] = v.get<int>();
    }
    for (const auto& [key, value] : read) _values[key] = value;
    return true;
}

bool RemoteConfig::ApplyOverride(const std::string& text, std::string& error) {
    const auto eq = text.find('=');
    const std::string key = eq == std::string::npos ? std::string() : text.substr(0, eq);
    const std::string number = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    int value = 0;
    const char* end = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), end, value);
    if (key.empty() || number.empty() || ec != std::errc() || ptr != end) {
        error = "--remote " + text + ": expected KEY=VALUE with a 32-bit integer value";
        return false;
    }
    _values[key] = value;
    return true;
}

}  // namespace game
