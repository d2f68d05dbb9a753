// AssetPaths.hpp -- where the files shipped beside the executable are found at run time.
#pragma once

#include <string>

namespace engine {

// The directory of the running executable, or "" when it cannot be told.
std::string ExecutableDirectory();
// The UI font: "fonts/Comfortaa-Bold.ttf" beside the executable, else the system's copy, else "".
std::string FindUiFont();

}  // namespace engine
