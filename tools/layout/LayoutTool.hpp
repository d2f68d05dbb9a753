// LayoutTool.hpp -- the milliner-layout command line: parses one command, runs it on a
// LayoutSession and reports, with the exit status the usage text promises.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game::tools {

class LayoutTool {
public:
    static constexpr int kDone = 0;
    static constexpr int kProblemsFound = 1;  // check only
    static constexpr int kBadInput = 2;

    // `args` without the program name. Results go to `out`, errors to `err`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* Usage();
};

}  // namespace game::tools
