// WindowHandOff.hpp -- how the milliner command reaches the window front end: a sibling
// executable in the same folder, started in place of this process so that it answers with its
// own output and exit code.
#pragma once

#include <string>

namespace app {

// The window front end's path: beside this executable as /proc/self/exe names it (links
// followed), never searched on PATH or in the working folder. Empty, with the reason in
// `error`, when this executable's own path cannot be read.
std::string WindowExecutablePath(std::string& error);

// Replaces this process with the window front end, given the same arguments. Returns only when
// that fails, after saying why on stderr: the process exit code (1).
int HandToWindow(char** argv);

}  // namespace app
