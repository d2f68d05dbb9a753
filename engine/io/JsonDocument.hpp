// JsonDocument.hpp -- reading JSON text we did not write: bounded, strict, never throwing.
//
// Parse turns every failure into a message: bad syntax (with its line and column), a number
// beyond the range of a double (1e309), nesting deeper than a limit (so no later recursive
// walk can run out of stack), and, where asked, a key given twice in one object. Excerpt
// shows a value in a message without printing all of it, however large it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonDocument {
public:
    using Json = nlohmann::json;

    struct Limits {
        // Our files nest six or seven deep.
        int maxDepth = 64;
        bool refuseDuplicateKeys = true;
    };

    // The document, or nothing with `error` saying what is wrong (without the file's name).
    static std::optional<Json> Parse(std::string_view text, std::string& error);
    static std::optional<Json> Parse(std::string_view text, std::string& error, const Limits& limits);

    // At most about `maxChars` characters of `j` as JSON text, "..." marking a cut; walks only
    // as much of the value as it shows.
    static std::string Excerpt(const Json& j, std::size_t maxChars = 60);

    // A whole number that fits an int: an integer, or (when `integralFloats`) a float with no
    // fraction such as 5.0. Nothing for anything else, including values out of range.
    static std::optional<int> ToInt(const Json& j, bool integralFloats);

    static bool IsValidUtf8(std::string_view text);

    // Frees `j` children first, leaving it an empty container (or as it was, when a scalar).
    // nlohmann's destructor moves every value onto a stack of its own first, so that any depth
    // is safe; this does half the work for the shallow documents Parse returns, and hands
    // whatever is deeper than kReleaseDepth to that destructor.
    static void Release(Json& j);
    static constexpr int kReleaseDepth = 128;
};

}  // namespace engine
