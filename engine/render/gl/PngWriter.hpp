// PngWriter.hpp -- writes RGBA8 pictures (top row first) as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
