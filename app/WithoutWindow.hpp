// WithoutWindow.hpp -- the part of the command line both executables answer alike and without a
// window: headless runs, --help and malformed options.
#pragma once

#include <optional>

#include "AppOptions.hpp"

namespace app {

// The process exit code when the command line is answered here; nothing, with `options` filled,
// when it asks for the window.
std::optional<int> AnswerWithoutWindow(int argc, char** argv, AppOptions& options);

}  // namespace app
