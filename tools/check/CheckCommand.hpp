// CheckCommand.hpp -- the whole milliner-check command: parse, play on every core, print the
// table, write the files. Returns the exit code: 0 checked, 1 a level file was refused, 2 bad
// arguments or content.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace check {

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace check
