// PngProbe.cpp -- checks on screenshots for the render scripts, on rectangles given as fractions
// of the picture (x0 y0 x1 y1, from the top left):
//   busy FILE x0 y0 x1 y1 MIN    at least MIN of the rectangle's pixels differ from its commonest colour
//   differ A B x0 y0 x1 y1 MIN   at least MIN of the rectangle's pixels differ between the two pictures
// Prints what it measured; exits 0 when the check holds, 1 when it fails, 2 on bad input.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "stb_image.h"  // the decoder itself is built once, in StbImage.cpp

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

bool Load(const char* path, Image& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path, &out.w, &out.h, &channels, 4);
    if (!data) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", path);
        return false;
    }
    out.rgba.assign(data, data + static_cast<std::size_t>(out.w) * out.h * 4);
    stbi_image_free(data);
    return true;
}

struct Rect {
    int x0, y0, x1, y1;
};

Rect ToPixels(const Image& img, char** f) {
    return {static_cast<int>(std::atof(f[0]) * img.w), static_cast<int>(std::atof(f[1]) * img.h), static_cast<int>(std::atof(f[2]) * img.w),
            static_cast<int>(std::atof(f[3]) * img.h)};
}

bool Differs(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
}

int Busy(char** argv) {
    Image img;
    if (!Load(argv[0], img)) return 2;
    const Rect r = ToPixels(img, argv + 1);
    const double min = std::atof(argv[5]);
    std::map<unsigned, int> counts;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = img.At(x, y);
            ++counts[(unsigned(p[0] >> 3) << 10) | (unsigned(p[1] >> 3) << 5) | unsigned(p[2] >> 3)];
        }
    int total = 0, commonest = 0;
    for (const auto& [key, n] : counts) {
        total += n;
        if (n > commonest) commonest = n;
    }
    const double busy = total ? 1.0 - static_cast<double>(commonest) / total : 0.0;
    std::printf("busy %s: %.3f of pixels differ from the commonest colour (need %.3f)\n", argv[0], busy, min);
    return busy >= min ? 0 : 1;
}

int Differ(char** argv) {
    Image a, b;
    if (!Load(argv[0], a) || !Load(argv[1], b)) return 2;
    if (a.w != b.w || a.h != b.h) {
        std::fprintf(stderr, "png_probe: pictures differ in size\n");
        return 2;
    }
    const Rect r = ToPixels(a, argv + 2);
    const double min = std::atof(argv[6]);
    int total = 0, changed = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++total) changed += Differs(a.At(x, y), b.At(x, y));
    const double fraction = total ? static_cast<double>(changed) / total : 0.0;
    std::printf("differ %s %s: %.4f of pixels changed (need %.4f)\n", argv[0], argv[1], fraction, min);
    return fraction >= min ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "busy" && argc == 8) return Busy(argv + 2);
    if (cmd == "differ" && argc == 9) return Differ(argv + 2);
    std::fprintf(stderr, "usage: png_probe busy FILE x0 y0 x1 y1 MIN | differ A B x0 y0 x1 y1 MIN\n");
    return 2;
}
