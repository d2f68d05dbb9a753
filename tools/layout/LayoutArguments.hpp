// LayoutArguments.hpp -- the words of a milliner-layout command line: positionals, options
// with a value, flags; and the value forms the commands take (X,Y and A,B,C).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace game::tools {

struct LayoutArguments {
    std::string command;
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;
    std::set<std::string> flags;

    // Splits `args` (the command first) by what `command` accepts; false, with `error`, on an
    // unknown option or an option without its value. "-1,0" is a positional, not an option.
    static bool Split(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                      const std::set<std::string>& flagOptions, LayoutArguments& out, std::string& error);

    static std::optional<int> Int(const std::string& text);
    // A finite decimal.
    static std::optional<float> Float(const std::string& text);
    static std::optional<engine::Vec2i> Coordinate(const std::string& text);
    static std::optional<engine::Vec3> Triple(const std::string& text);
};

}  // namespace game::tools
