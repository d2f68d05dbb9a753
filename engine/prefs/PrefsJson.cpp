// PrefsJson.cpp -- parsing and writing the saved keys' JSON.
#include "engine/prefs/PrefsJson.hpp"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

// Turns JSON text into a map of integers and back, reporting trouble as text. Parse keeps the
// entries that fit an int and lists the others by key, so one result can carry both values and a
// problem.
PrefsJson PrefsJson::Parse(const std::string& text) {
    PrefsJson out;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.problem = "it is not valid JSON";
        return out;
    }
    if (!doc.is_object()) {
        out.problem = "it is not a JSON object";
        return out;
    }
    std::string rejected;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Parsed numbers without a minus sign are stored as unsigned, so they are compared as
        // unsigned: 3000000000 is over INT_MAX and fails, and a value past the signed 64-bit range
        // cannot wrap to a negative one. 5.0 is a float and is rejected.
        const bool fits = v.is_number_integer() &&
                          (v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                                  : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX);
        if (fits) {
            out.values[it.key()] = v.get<int>();
        } else {
            rejected += (rejected.empty() ? "\"" : ", \"") + it.key() + "\"";
        }
    }
    if (!rejected.empty()) out.problem = "not an integer: " + rejected;
    return out;
}

std::string PrefsJson::Dump(const std::map<std::string, int>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    // Replacing bad UTF-8 in a key rather than throwing: a write must never take the game down.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
