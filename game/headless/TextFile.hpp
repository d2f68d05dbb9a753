// TextFile.hpp -- the designer tools' small text files, read and written the game's one way
// (only a regular file, under a size limit; replaced atomically), with messages that begin
// with the file's name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The file's bytes, or nothing with `error` naming the file and the reason.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);
// False with `error` naming the file and the reason when nothing was written.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace game
