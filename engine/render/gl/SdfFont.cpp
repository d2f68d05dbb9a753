// SdfFont.cpp -- glyph baking with stb_truetype and line layout.
#include "engine/render/gl/SdfFont.hpp"

#include "engine/render/gl/SdfFontCache.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/io/RegularFile.hpp"

namespace engine {

namespace {

// Turns a TrueType font into a distance-field atlas and lays text out as quads that sample it.
// Load gets the metrics, glyph table, atlas and kerning through SdfFontCache or bakes them here,
// and has to succeed before text is measured. Text passes through Decode to code points, WrapLines
// breaks it and BalancedLines evens the breaks; Layout and Lines both start from BalancedLines, so
// drawn and reported lines break alike. Metrics are kept in pixels at kBakeHeight and scaled by
// fontSize / kBakeHeight on use, so one atlas serves different sizes.
constexpr int kAtlasWidth = 1024;
constexpr std::uint32_t kFirst = 32, kLast = 255;

// UTF-8 to code points; anything outside Latin-1 becomes '?'.
std::vector<std::uint32_t> Decode(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = '?';
        // A stray continuation byte, or a two-byte lead at the very end, keeps this length and
        // becomes one '?'. A full pair such as C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        std::size_t len = 1;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu), len = 2;
        else if ((c & 0xF0) == 0xE0) len = 3;
        else if ((c & 0xF8) == 0xF0) len = 4;
        out.push_back(cp <= kLast ? cp : '?');
        // A cut-off three- or four-byte sequence can carry i past the end, which is why the loop
        // tests i < s.size() rather than equality.
        i += len;
    }
    return out;
}

}  // namespace

bool SdfFont::Load(const std::string& path, std::string& error) {
    RegularFile::Options options;
    options.maxBytes = 32u * 1024u * 1024u;  // fonts run larger than content files
    std::string why;
    const auto data = RegularFile::Read(path, why, options);
    if (!data) {
        error = "cannot open font " + path + ": it " + why;
        return false;
    }
    _fontData.assign(data->begin(), data->end());
    // The font is read and fingerprinted even when a baked file exists, because the cache is asked
    // with the fingerprint of the current bytes.
    _fingerprint = SdfFontCache::Fingerprint(_fontData);
    _fromBakedFile = SdfFontCache::Read(CachePath(path), _fingerprint, *this);
    if (_fromBakedFile) return true;
    stbtt_fontinfo info;
    if (_fontData.empty() || !stbtt_InitFont(&info, _fontData.data(), stbtt_GetFontOffsetForIndex(_fontData.data(), 0))) {
        error = "not a TrueType font: " + path;
        _fontData.clear();
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;
    _lineGap = static_cast<float>(gap) * scale;

    // Bake every glyph's distance field, then pack them on shelves.
    struct Baked {
        std::uint32_t cp;
        int w, h;
        std::vector<std::uint8_t> pixels;
    };
    std::vector<Baked> baked;
    // Indexed directly by code point, so there are 256 entries; those not baked below keep present
    // false and Find answers with '?' for them.
    _glyphs.assign(kLast + 1, Glyph{});
    for (std::uint32_t cp = kFirst; cp <= kLast; ++cp) {
        if (cp >= 127 && cp < 160) continue;  // control characters
        if (!stbtt_FindGlyphIndex(&info, static_cast<int>(cp))) continue;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
        Glyph& g = _glyphs[cp];
        g.present = true;
        g.advance = static_cast<float>(advance) * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The outline is stored as 128 and the value changes by 128 / kPadding per pixel, so it
        // reaches 0 exactly kPadding pixels outside the shape, where the padded bitmap ends.
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
        // The glyph stays present with its advance but with w at 0, so Layout moves the pen and
        // emits no quad.
        if (!sdf) continue;  // a blank glyph such as the space
        g.x0 = static_cast<float>(xoff);
        g.y0 = static_cast<float>(yoff);
        g.w = static_cast<float>(w);
        g.h = static_cast<float>(h);
        baked.push_back({cp, w, h, std::vector<std::uint8_t>(sdf, sdf + w * h)});
        stbtt_FreeSDF(sdf, nullptr);
    }
    int x = 0, y = 0, shelf = 0;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    for (const Baked& b : baked) {
        // A glyph that would cross the right edge opens a new shelf below the tallest glyph of the
        // current one. The extra pixel between glyphs and shelves keeps filtered sampling from
        // picking up a neighbour.
        if (x + b.w > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        places.push_back({x, y});
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    _atlasWidth = kAtlasWidth;
    // Doubles up to the first power of two that holds the last shelf: 300 used rows give 512.
    _atlasHeight = 1;
    while (_atlasHeight < y + shelf) _atlasHeight *= 2;
    _atlas.assign(static_cast<std::size_t>(_atlasWidth) * static_cast<std::size_t>(_atlasHeight), 0);
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(&b.pixels[static_cast<std::size_t>(row * b.w)], b.w,
                        &_atlas[static_cast<std::size_t>((places[i].y + row) * _atlasWidth + places[i].x)]);
        Glyph& g = _glyphs[b.cp];
        g.uvMin = {static_cast<float>(places[i].x) / _atlasWidth, static_cast<float>(places[i].y) / _atlasHeight};
        g.uvMax = {static_cast<float>(places[i].x + b.w) / _atlasWidth, static_cast<float>(places[i].y + b.h) / _atlasHeight};
    }
    // Row a, column b holds the adjustment between a and a following b. Only printable ASCII pairs
    // are filled; the rest stay 0, including row 0, which serves as "no previous character" at a
    // line's start.
    _kerning.assign(256 * 256, 0.0f);
    for (std::uint32_t a = kFirst; a < 127; ++a)
        for (std::uint32_t b = kFirst; b < 127; ++b)
            _kerning[a * 256 + b] = static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b))) * scale;
    return true;
}

// Null only when the font lacks both the character and '?', so callers have to check.
const SdfFont::Glyph* SdfFont::Find(std::uint32_t cp) const {
    if (cp < _glyphs.size() && _glyphs[cp].present) return &_glyphs[cp];
    return '?' < _glyphs.size() && _glyphs['?'].present ? &_glyphs['?'] : nullptr;
}

float SdfFont::Kern(std::uint32_t a, std::uint32_t b) const { return a < 256 && b < 256 ? _kerning[a * 256 + b] : 0.0f; }

// Measures one line with kerning and trailing spaces included. A newline is not a break here: it
// has no baked glyph and would count as '?'.
float SdfFont::LineWidth(std::string_view line, float fontSize) const {
    const float k = fontSize / kBakeHeight;
    float pen = 0;
    std::uint32_t prev = 0;
    for (const std::uint32_t cp : Decode(line)) {
        if (const Glyph* g = Find(cp)) pen += (g->advance + Kern(prev, cp)) * k;
        prev = cp;
    }
    return pen;
}

// Greedy wrapping by plain advances, without kerning. A width of 0 or less turns it off, a space
// never causes a break, and a word with no space before it on its line overruns whole.
std::vector<std::vector<std::uint32_t>> SdfFont::WrapLines(std::string_view text, float fontSize, float width) const {
    const float k = fontSize / kBakeHeight;
    std::vector<std::vector<std::uint32_t>> lines(1);
    float pen = 0;
    std::size_t lastSpace = std::string::npos;  // in the current line
    for (const std::uint32_t cp : Decode(text)) {
        auto& line = lines.back();
        if (cp == '\n') {
            lines.emplace_back();
            pen = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const Glyph* g = Find(cp);
        const float advance = g ? g->advance * k : 0.0f;
        if (cp != ' ' && pen + advance > width && lastSpace != std::string::npos && width > 0) {
            // Move the word after the last space onto a new line.
            std::vector<std::uint32_t> word(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
            // Drops the space along with the moved word. With advances of 1 and width 4, "ab cd"
            // breaks at 'd': the line becomes "ab", "c" moves down with pen at 1, and 'd' then
            // joins it.
            line.resize(lastSpace);
            lines.push_back(std::move(word));
            lastSpace = std::string::npos;
            pen = 0;
            for (const std::uint32_t w : lines.back())
                if (const Glyph* wg = Find(w)) pen += wg->advance * k;
        }
        // Goes through lines.back() because the push_back above may have reallocated the vector
        // and left the reference `line` dangling.
        if (cp == ' ') lastSpace = lines.back().size();
        lines.back().push_back(cp);
        pen += advance;
    }
    return lines;
}

std::vector<std::vector<std::uint32_t>> SdfFont::BalancedLines(std::string_view text, float fontSize, float width) const {
    auto lines = WrapLines(text, fontSize, width);
    if (lines.size() < 2 || width <= 0 || text.find('\n') != std::string_view::npos) return lines;
    // The narrowest box that still needs no more lines than the given one: its lines come out
    // as even as the words allow.
    float lo = width / static_cast<float>(lines.size()), hi = width;
    // hi is always a width that needs no more lines than the first wrap, so the result is wrapped
    // at hi, not mid. For width 100 and two lines the range starts at 50 and falls below 0.5 after
    // 7 halvings.
    for (int i = 0; i < 24 && hi - lo > 0.5f; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (WrapLines(text, fontSize, mid).size() <= lines.size()) hi = mid;
        else lo = mid;
    }
    return WrapLines(text, fontSize, hi);
}

std::vector<std::string> SdfFont::Lines(std::string_view text, float fontSize, float width) const {
    std::vector<std::string> out;
    for (const auto& line : BalancedLines(text, fontSize, width)) {
        std::string s;
        for (const std::uint32_t cp : line) {
            if (cp < 0x80) {
                s += static_cast<char>(cp);
            } else {  // the baked range ends at U+00FF: two bytes each
                // Reverses Decode's two-byte case: 0xE9 becomes C3 A9.
                s += static_cast<char>(0xC0 | (cp >> 6));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(std::move(s));
    }
    return out;
}

// Appends to `out` without clearing it. Positions have y upwards from the box's bottom-left
// corner; align runs from 0 (left, bottom) to 1 (right, top).
void SdfFont::Layout(std::string_view text, float fontSize, Vec2 box, Vec2 align, std::vector<Quad>& out) const {
    if (!loaded() || fontSize <= 0) return;
    const float k = fontSize / kBakeHeight;
    const auto lines = BalancedLines(text, fontSize, box.x);
    const float lineHeight = (_ascent - _descent + _lineGap) * k;
    // The gap counts only between lines. WrapLines returns at least one line, even for empty text,
    // so size() - 1 cannot wrap around.
    const float blockHeight = static_cast<float>(lines.size()) * (_ascent - _descent) * k + static_cast<float>(lines.size() - 1) * _lineGap * k;
    // With align.y 0.5, a box 100 high and a block of 40, top is 50 + 20 = 70 and the block ends
    // at 30, leaving equal margins.
    const float top = align.y * box.y + (1.0f - align.y) * blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Width without trailing spaces, so centred lines are centred on their ink.
        std::size_t n = lines[i].size();
        while (n > 0 && lines[i][n - 1] == ' ') --n;
        float width = 0;
        std::uint32_t prev = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (const Glyph* g = Find(lines[i][j])) width += (g->advance + Kern(prev, lines[i][j])) * k;
            prev = lines[i][j];
        }
        // Negative when the line is wider than the box and align.x is above 0, so a centred
        // overrun sticks out equally on both sides.
        float pen = align.x * (box.x - width);
        const float baseline = top - _ascent * k - static_cast<float>(i) * lineHeight;
        prev = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint32_t cp = lines[i][j];
            const Glyph* g = Find(cp);
            if (!g) continue;
            pen += Kern(prev, cp) * k;
            prev = cp;
            if (g->w > 0) {
                const float x0 = pen + g->x0 * k, yTop = baseline - g->y0 * k;
                // Atlas rows run downwards while y here runs upwards, so the quad's lower edge
                // takes uvMax.y and its upper edge uvMin.y.
                out.push_back({{x0, yTop - g->h * k}, {x0 + g->w * k, yTop}, {g->uvMin.x, g->uvMax.y}, {g->uvMax.x, g->uvMin.y}});
            }
            pen += g->advance * k;
        }
    }
}

}  // namespace engine
