// PrefsJson.hpp -- the saved keys' one text format, shared by every store that keeps text (the
// prefs file, the browser's storage): a JSON object of key -> 32-bit integer.
#pragma once

#include <map>
#include <string>

namespace engine {

struct PrefsJson {
    std::map<std::string, int> values;  // the usable keys
    // Why the text cannot be used at all, or which keys were dropped ("" when all is well).
    std::string problem;
    bool damaged() const { return !problem.empty(); }

    // Text that is not a JSON object yields no keys; a value that is not a 32-bit integer is
    // dropped while the keys beside it are kept. Never throws.
    static PrefsJson Parse(const std::string& text);
    static std::string Dump(const std::map<std::string, int>& values);
};

}  // namespace engine
