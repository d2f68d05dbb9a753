// SdfFont.hpp -- a TrueType font baked into a signed-distance atlas (one channel), with the
// glyph metrics and the text layout the UI renderer needs. Distance fields stay sharp from
// small labels to big titles out of one atlas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class SdfFont {
public:
    // One laid-out glyph: a box in layout units (origin at the text box's bottom left, y up)
    // and its place in the atlas (u, v with v = 0 at the atlas's first row).
    struct Quad {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };

    // Bakes printable ASCII and Latin-1, or reads them from the baked file beside the font
    // (path + ".sdf", see SdfFontCache) when it was made from this very font. False (and
    // `error`) when the font file is missing or bad.
    bool Load(const std::string& path, std::string& error);
    // The file Load reads the baked font from.
    static std::string CachePath(const std::string& fontPath) { return fontPath + ".sdf"; }
    // Fingerprint of the font file last loaded (for writing its cache).
    std::uint64_t fingerprint() const { return _fingerprint; }
    bool loaded() const { return !_atlas.empty(); }
    // True when the last Load read the baked file rather than baking the glyphs itself.
    bool fromBakedFile() const { return _fromBakedFile; }

    // Lays `text` out in a box of `box` units, with lines `fontSize` units tall, wrapping at
    // spaces when a line would overflow the box's width and breaking at '\n'. Wrapped lines are
    // balanced: as many lines as the box needs, each as nearly the same width as the words
    // allow, so no word is left alone on the last. `align` is where the block sits, as
    // fractions from the left and from the bottom (0, 0.5 or 1).
    void Layout(std::string_view text, float fontSize, Vec2 box, Vec2 align, std::vector<Quad>& out) const;
    // The lines Layout draws for `text` in a box `width` units wide, trailing spaces dropped.
    std::vector<std::string> Lines(std::string_view text, float fontSize, float width) const;
    // Width in units of one line of text at this size (no wrapping).
    float LineWidth(std::string_view line, float fontSize) const;

    int atlasWidth() const { return _atlasWidth; }
    int atlasHeight() const { return _atlasHeight; }
    const std::vector<std::uint8_t>& atlas() const { return _atlas; }
    // Distance-field units per atlas pixel, for the shader's edge width.
    float spread() const { return kPadding; }

    static constexpr float kBakeHeight = 48.0f;  // pixels from descent to ascent in the atlas
    static constexpr int kPadding = 8;

private:
    friend class SdfFontCache;
    struct Glyph {
        float advance = 0;        // bake pixels
        float x0 = 0, y0 = 0;     // offset of the bitmap's top left from the pen, y down
        float w = 0, h = 0;       // bitmap size
        Vec2 uvMin{0}, uvMax{0};
        bool present = false;
    };
    const Glyph* Find(std::uint32_t codepoint) const;
    float Kern(std::uint32_t a, std::uint32_t b) const;
    std::vector<std::vector<std::uint32_t>> WrapLines(std::string_view text, float fontSize, float width) const;
    std::vector<std::vector<std::uint32_t>> BalancedLines(std::string_view text, float fontSize, float width) const;

    std::vector<std::uint8_t> _fontData;
    std::vector<Glyph> _glyphs;  // by codepoint, 0..255
    std::vector<float> _kerning; // 256 x 256, bake pixels
    float _ascent = 0, _descent = 0, _lineGap = 0;  // bake pixels
    std::vector<std::uint8_t> _atlas;
    int _atlasWidth = 0, _atlasHeight = 0;
    std::uint64_t _fingerprint = 0;
    bool _fromBakedFile = false;
};

}  // namespace engine
