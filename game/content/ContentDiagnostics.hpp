// ContentDiagnostics.hpp -- what loading the content found wrong: errors stop the game from
// starting, warnings are allowed. Every line names the file, the field path and the value.
#pragma once

#include <string>
#include <vector>

namespace game {

struct ContentDiagnostics {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool ok() const { return errors.empty(); }
    // Every error, one per line.
    std::string ErrorText() const {
        std::string text;
        for (const std::string& e : errors) text += e + "\n";
        return text;
    }
};

}  // namespace game
