// FuzzContent.cpp -- libFuzzer target: the whole content loader over a copy of the shipped
// content with one file replaced by the input. The first byte picks the file (or a level
// file played with --level); the rest is its text. Every outcome is a load or a list of
// errors, never a crash, a hang or an error without a file's name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/content/ContentLoader.hpp"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kFiles = {
    "levels.json",         "levels/level_01.json", "layouts/rect_3x3.json", "hat_animations.json", "hat_properties.json",
    "sprites.json",        "materials.json",       "stickman_materials.json", "ui_event.json", "levels/extra.json",
    "layouts/extra.json",  "--level",
};

fs::path g_folder;

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void RequireNamedErrors(const game::ContentDiagnostics& d) {
    for (const std::string& e : d.errors)
        if (e.find(".json") == std::string::npos && e.find("level") == std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_folder = fs::temp_directory_path() / ("milliner-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(g_folder);
    fs::copy(MILLINER_CONTENT_DIR, g_folder, fs::copy_options::recursive);
    std::atexit([] { fs::remove_all(g_folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string& which = kFiles[data[0] % kFiles.size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    game::ContentDiagnostics diagnostics;
    if (which == "--level") {
        const fs::path level = g_folder / "played.json";
        Write(level, text);
        auto content = game::ContentLoader::Load(g_folder, diagnostics);
        if (!content) std::abort();  // the shipped content itself must load
        game::ContentLoader::LoadTestLevel(level, *content, diagnostics);
        RequireNamedErrors(diagnostics);
        return 0;
    }
    const fs::path file = g_folder / which;
    const bool added = !fs::exists(file);
    const std::string original = added ? std::string() : Read(file);
    Write(file, text);
    game::ContentLoader::Load(g_folder, diagnostics);
    RequireNamedErrors(diagnostics);
    if (added) fs::remove(file);
    else Write(file, original);
    return 0;
}
