// BakeFont.cpp -- milliner_bake_font FONT.ttf: bakes the UI font's distance-field atlas once, at
// build time, into FONT.ttf.sdf beside it, which the renderer then reads at start-up.
// Exit codes: 0 written, 2 bad arguments or a font that cannot be baked or written.
#include <cstdio>
#include <string>

#include "engine/render/gl/SdfFont.hpp"
#include "engine/render/gl/SdfFontCache.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: milliner_bake_font FONT.ttf\n");
        return 2;
    }
    const std::string font = argv[1];
    const std::string cache = engine::SdfFont::CachePath(font);
    std::string error;
    // A cache already made from this font is read back as is; otherwise the font is baked.
    std::remove(cache.c_str());
    engine::SdfFont baked;
    if (!baked.Load(font, error) || !engine::SdfFontCache::Write(cache, baked.fingerprint(), baked, error)) {
        std::fprintf(stderr, "milliner_bake_font: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
