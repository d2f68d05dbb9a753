// SdfFontCache.cpp -- the baked font's file: a header, the glyph table, kerning and the atlas.
#include "engine/render/gl/SdfFontCache.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/render/gl/SdfFont.hpp"

namespace engine {

namespace {

// Saves a baked font to one binary file and loads it back as raw structs and arrays, in the order
// header, glyph records, kerning, atlas. Write fills the header from the font, writes a temporary
// file and renames it into place; Read checks the header and the exact file size before it takes
// any table. Both sides share kMagic, Header and GlyphRecord, so a layout change that keeps the
// sizes equal passes those checks unless kMagic changes with it.
constexpr char kMagic[8] = {'M', 'L', 'S', 'D', 'F', 0, 0, 2};
constexpr std::uintmax_t kMaxBytes = 16u << 20;  // far above any Latin-1 atlas

// Copied byte for byte from memory, so member order, widths and the machine's byte order are all
// part of the format.
struct Header {
    char magic[8];
    std::uint64_t fingerprint;
    float bakeHeight;
    std::int32_t padding;
    float ascent, descent, lineGap;
    std::int32_t atlasWidth, atlasHeight;
    std::uint32_t glyphs, kerning;
};

// Ten 4-byte members leave no gaps: 40 bytes each, 10240 for the 256 records.
struct GlyphRecord {
    float advance, x0, y0, w, h, u0, v0, u1, v1;
    std::uint32_t present;
};

template <class T>
bool ReadRaw(std::ifstream& in, T* data, std::size_t count) {
    // `count` is in elements, not bytes. A short read sets the stream's fail state and so gives
    // false.
    return static_cast<bool>(in.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(sizeof(T) * count)));
}
template <class T>
void WriteRaw(std::ofstream& out, const T* data, std::size_t count) {
    // No result is returned because a failed stream stays failed; Write tests it once after the
    // last table.
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(sizeof(T) * count));
}

}  // namespace

// Multiplying after each XOR makes the order of the bytes count, and the product wraps modulo
// 2^64. Any change to this arithmetic makes Read reject the files already written.
std::uint64_t SdfFontCache::Fingerprint(const std::vector<std::uint8_t>& fontData) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t b : fontData) h = (h ^ b) * 1099511628211ull;
    return h ^ fontData.size();
}

// Fills the metrics, tables and atlas only; the font's _fingerprint and _fromBakedFile are not set
// here.
bool SdfFontCache::Read(const std::string& path, std::uint64_t fingerprint, SdfFont& font) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxBytes || size < sizeof(Header)) return false;
    std::ifstream in(path, std::ios::binary);
    Header h{};
    if (!in || !ReadRaw(in, &h, 1)) return false;
    // The float compares exactly because Write stores the same constant. Changing kBakeHeight or
    // kPadding therefore turns older files away.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.fingerprint != fingerprint || h.bakeHeight != SdfFont::kBakeHeight ||
        h.padding != SdfFont::kPadding || h.glyphs != 256 || h.kerning != 256 * 256 || h.atlasWidth <= 0 || h.atlasHeight <= 0)
        return false;
    const std::size_t atlasBytes = static_cast<std::size_t>(h.atlasWidth) * static_cast<std::size_t>(h.atlasHeight);
    // With a 512 x 512 atlas the tables must add 10240 + 262144 + 262144 = 534528 bytes to the
    // header. Testing this before the vectors are sized keeps the allocations within what the file
    // holds.
    if (size != sizeof(Header) + sizeof(GlyphRecord) * h.glyphs + sizeof(float) * h.kerning + atlasBytes) return false;

    // Everything is read into locals first, so a failed read leaves the font as it was.
    std::vector<GlyphRecord> glyphs(h.glyphs);
    std::vector<float> kerning(h.kerning);
    std::vector<std::uint8_t> atlas(atlasBytes);
    if (!ReadRaw(in, glyphs.data(), glyphs.size()) || !ReadRaw(in, kerning.data(), kerning.size()) ||
        !ReadRaw(in, atlas.data(), atlas.size()))
        return false;

    font._glyphs.assign(glyphs.size(), SdfFont::Glyph{});
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRecord& r = glyphs[i];
        font._glyphs[i] = {r.advance, r.x0, r.y0, r.w, r.h, {r.u0, r.v0}, {r.u1, r.v1}, r.present != 0};
    }
    font._kerning = std::move(kerning);
    font._atlas = std::move(atlas);
    font._atlasWidth = h.atlasWidth;
    font._atlasHeight = h.atlasHeight;
    font._ascent = h.ascent;
    font._descent = h.descent;
    font._lineGap = h.lineGap;
    return true;
}

bool SdfFontCache::Write(const std::string& path, std::uint64_t fingerprint, const SdfFont& font, std::string& error) {
    // Read accepts exactly these table sizes, so anything else would make a file that never loads.
    if (!font.loaded() || font._glyphs.size() != 256 || font._kerning.size() != 256 * 256) {
        error = "the font is not baked";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = path + " exists and is not a regular file";
        return false;
    }
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.fingerprint = fingerprint;
    h.bakeHeight = SdfFont::kBakeHeight;
    h.padding = SdfFont::kPadding;
    h.ascent = font._ascent;
    h.descent = font._descent;
    h.lineGap = font._lineGap;
    h.atlasWidth = font._atlasWidth;
    h.atlasHeight = font._atlasHeight;
    h.glyphs = 256;
    h.kerning = 256 * 256;
    std::vector<GlyphRecord> glyphs;
    for (const SdfFont::Glyph& g : font._glyphs)
        glyphs.push_back({g.advance, g.x0, g.y0, g.w, g.h, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y, g.present ? 1u : 0u});

    // The old file stays in place until the new one is complete. The inner block closes the stream
    // before the rename, which some systems refuse for an open file.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        WriteRaw(out, &h, 1);
        WriteRaw(out, glyphs.data(), glyphs.size());
        WriteRaw(out, font._kerning.data(), font._kerning.size());
        WriteRaw(out, font._atlas.data(), font._atlas.size());
        // Pushes out buffered bytes so that an error such as a full disk shows in the test below.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
