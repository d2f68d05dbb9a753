// AssetPaths.cpp -- looks beside the executable first, so a build or an unpacked copy runs
// without the font package installed.
#include "engine/platform/window/AssetPaths.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

std::string ExecutableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string FindUiFont() {
    const char* kName = "Comfortaa-Bold.ttf";
    std::error_code ec;
    const std::string dir = ExecutableDirectory();
    if (!dir.empty()) {
        for (const char* sub : {"fonts", "../fonts"}) {
            const auto p = std::filesystem::path(dir) / sub / kName;
            if (std::filesystem::exists(p, ec)) return p.string();
        }
    }
    const std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/comfortaa") / kName;
    return std::filesystem::exists(system, ec) ? system.string() : std::string();
}

}  // namespace engine
