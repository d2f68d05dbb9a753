// LayoutArguments.cpp -- splitting the command line and reading its values, whole or not at all.
#include "tools/layout/LayoutArguments.hpp"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace game::tools {

namespace {

// Sorts command-line words into a command, positionals, flags and options with values, then reads
// such words as numbers or comma-separated groups. Splitting is driven by the two sets of names
// the caller accepts, and values stay plain text until a reader is asked for them. The readers
// accept a word whole or return nothing, and the grouped forms are built on the single-number
// ones. A lone "-" counts as a positional.
bool LooksLikeOption(const std::string& word) {
    // A leading minus before a digit is a negative number, not an option.
    return word.size() > 1 && word[0] == '-' && !(std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one. Callers rely on
// this to reject a missing number by count or by content.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last part `comma` is npos, and substr cuts the oversized length to what is left.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

bool LayoutArguments::Split(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                            const std::set<std::string>& flagOptions, LayoutArguments& out, std::string& error) {
    // Clears earlier contents first. After a failure `out` holds the words read up to that point,
    // so use it only when true is returned.
    out = {};
    if (args.empty()) return true;
    out.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!LooksLikeOption(word)) {
            out.positionals.push_back(word);
        } else if (flagOptions.count(word)) {
            out.flags.insert(word);
        } else if (valueOptions.count(word)) {
            if (i + 1 >= args.size()) {
                error = word + " needs a value";
                return false;
            }
            if (out.options.count(word)) {
                error = word + " is given twice";
                return false;
            }
            // The next word is taken as the value whatever it looks like, even with a leading
            // minus, and the increment keeps it from being read again as a word of its own.
            out.options[word] = args[++i];
        } else {
            error = "unknown option " + word;
            return false;
        }
    }
    return true;
}

std::optional<int> LayoutArguments::Int(const std::string& text) {
    // strtol would skip leading spaces, so they are refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it on success, so an old ERANGE would reject
    // a good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The int limits matter where long is wider than int. Anything left over, as in "12x", refuses
    // the whole word.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> LayoutArguments::Float(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // strtof also reads "inf", "nan" and hexadecimal; a layout number is a plain finite decimal.
    if (*end != '\0' || !std::isfinite(v) || text.find_first_of("xXnN") != std::string::npos) return std::nullopt;
    return v;
}

// "3,-2" gives (3, -2); "3, -2" is refused because its second part starts with a space.
std::optional<engine::Vec2i> LayoutArguments::Coordinate(const std::string& text) {
    const auto parts = SplitCommas(text);
    if (parts.size() != 2) return std::nullopt;
    auto x = Int(parts[0]), y = Int(parts[1]);
    if (!x || !y) return std::nullopt;
    return engine::Vec2i{*x, *y};
}

std::optional<engine::Vec3> LayoutArguments::Triple(const std::string& text) {
    const auto parts = SplitCommas(text);
    if (parts.size() != 3) return std::nullopt;
    auto a = Float(parts[0]), b = Float(parts[1]), c = Float(parts[2]);
    if (!a || !b || !c) return std::nullopt;
    return engine::Vec3(*a, *b, *c);
}

}  // namespace game::tools
