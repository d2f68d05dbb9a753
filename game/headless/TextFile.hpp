// TextFile.hpp -- reading and writing the small text files of the designer tools: a file read
// must be a regular file under a size limit; a file written replaces only a regular file, and
// atomically (a temporary file in the same folder, flushed and renamed over it).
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
