// RemoteConfig.cpp -- tuning values, the tuning file and command-line overrides.
#include "game/services/RemoteConfig.hpp"

#include <charconv>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/io/JsonDocument.hpp"
#include "engine/io/RegularFile.hpp"

namespace game {

// Holds tuning integers by key, together with the name of whatever supplied them. Text from a file
// is checked whole before it is merged, while an override is checked and stored singly; in both
// cases a later write to a key replaces the earlier one. Lookups see only the merged result, and
// the recorded sources serve the report on unknown keys.
int RemoteConfig::Get(const std::string& key, int defaultValue) const { return Find(key).value_or(defaultValue); }

// Empty means the key is absent, which lets a caller tell a missing value from one set to the
// default.
std::optional<int> RemoteConfig::Find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::nullopt : std::optional<int>(it->second);
}

bool RemoteConfig::LoadFile(const std::string& path, std::string& error) {
    std::string why;
    const auto text = engine::RegularFile::Read(path, why);
    if (!text) {
        error = path + ": cannot read the tuning file: it " + why;
        return false;
    }
    return LoadText(*text, path, error);
}

bool RemoteConfig::LoadText(std::string_view text, const std::string& name, std::string& error) {
    std::string why;
    const auto doc = engine::JsonDocument::Parse(text, why);
    // When the text parses but is, say, an array, there is no parser message, so the reason in
    // brackets is added only if parsing failed.
    if (!doc || !doc->is_object()) {
        error = name + ": the tuning file must be a JSON object of integers" + (doc ? std::string() : " (" + why + ")");
        return false;
    }
    // Values gather here first. If the third of five entries is bad, the first two never reach
    // _values.
    std::map<std::string, int> read;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        // Lets the file name a schema for editors; its value is a string and would fail the
        // integer check.
        if (it.key() == "$schema") continue;
        const auto value = engine::JsonDocument::ToInt(it.value(), false);
        if (!value) {
            error = name + ": " + engine::JsonDocument::Excerpt(it.key()) + ": " + engine::JsonDocument::Excerpt(it.value()) +
                    " is not a 32-bit integer";
            return false;
        }
        read[it.key()] = *value;
    }
    // Merges instead of replacing: keys the file does not mention keep their values and sources.
    for (const auto& [key, value] : read) {
        _values[key] = value;
        _sources[key] = name;
    }
    return true;
}

bool RemoteConfig::ApplyOverride(const std::string& text, std::string& error) {
    // Splits at the first equals sign. With none, both parts stay empty and the form check below
    // rejects the text.
    const auto eq = text.find('=');
    const std::string key = eq == std::string::npos ? std::string() : text.substr(0, eq);
    const std::string number = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    int value = 0;
    const char* end = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), end, value);
    // from_chars still moves past all the digits when the number is too large, so 99999999999 gets
    // the range message while 99999999999x gets the one about form.
    if (ec == std::errc::result_out_of_range && ptr == end) {
        error = "--remote " + text + ": " + number + " is outside the 32-bit integer range";
        return false;
    }
    // ptr short of the end means trailing characters, as in 12x. A leading plus sign or space is
    // refused too, since from_chars accepts neither.
    if (key.empty() || number.empty() || ec != std::errc() || ptr != end) {
        error = "--remote " + text + ": expected KEY=VALUE with a 32-bit integer value";
        return false;
    }
    _values[key] = value;
    _sources[key] = "--remote";
    return true;
}

std::vector<std::string> RemoteConfig::UnknownKeys(const std::set<std::string>& known) const {
    std::vector<std::string> lines;
    for (const auto& [key, value] : _values) {
        if (known.count(key)) continue;
        auto source = _sources.find(key);
        // A value stored through Set has no recorded source, so it gets a general name.
        lines.push_back((source == _sources.end() ? std::string("remote tuning") : source->second) + ": " +
                        engine::JsonDocument::Excerpt(key) + " is not a tuning key the game reads; it is ignored");
    }
    return lines;
}

}  // namespace game
