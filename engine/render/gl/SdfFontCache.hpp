// SdfFontCache.hpp -- a font's baked distance-field atlas and metrics kept in a file beside the
// font, so a start-up reads them instead of baking ~190 glyphs (a tenth of a second or more).
// The build writes the file (milliner_bake_font); a file that is missing, damaged or made from
// another font or by another baker is ignored and the font is baked as before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SdfFont;

class SdfFontCache {
public:
    // A fingerprint of the font file's bytes: the cache holds it and must match.
    static std::uint64_t Fingerprint(const std::vector<std::uint8_t>& fontData);
    // Fills `font` from the cache at `path`; false, touching nothing, unless it matches.
    static bool Read(const std::string& path, std::uint64_t fingerprint, SdfFont& font);
    // Writes the baked `font` to `path` (a temporary file renamed into place).
    static bool Write(const std::string& path, std::uint64_t fingerprint, const SdfFont& font, std::string& error);
};

}  // namespace engine
