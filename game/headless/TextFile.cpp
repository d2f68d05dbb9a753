// TextFile.cpp -- the file's name in front of the reason.
#include "game/headless/TextFile.hpp"

#include "engine/io/AtomicFile.hpp"
#include "engine/io/RegularFile.hpp"

namespace game {

// Each function hands the work to an engine file class and, only on failure, puts the path in
// front of the reason that class gave.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& error) {
    engine::RegularFile::Options options;
    options.maxBytes = maxBytes;
    std::string why;
    std::optional<std::string> text = engine::RegularFile::Read(file, why, options);
    // An earlier message survives a successful read, so callers must test the result, not `error`.
    if (!text) error = file.string() + ": " + why;
    return text;
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::string why;
    if (engine::AtomicFile::Replace(file, text, why)) return true;
    error = file.string() + ": not written: " + why;
    return false;
}

}  // namespace game
