// IconPainter.cpp -- distance shapes and coverage.
#include "game/scene/art/IconPainter.hpp"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;

IconPainter::IconPainter(int size) : _size(size), _rgba(static_cast<std::size_t>(size) * size * 4, 0) {}

float IconPainter::Coverage(const Shape& shape, int x, int y, float grow, float& centre) const {
    // Only a pixel the edge passes close by takes 4 x 4 samples. Its samples lie within 0.54 of a
    // pixel of its centre, so beyond 0.6 of a pixel (see EachCoverage on why distances can be
    // trusted so) they would all agree with the centre.
    const float pixel = 1.0f / static_cast<float>(_size);
    centre = shape({(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel}) - grow;
    if (centre > 0.6f * pixel) return 0.0f;
    if (centre < -0.6f * pixel) return 1.0f;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const Vec2 p{(static_cast<float>(x) + (sx + 0.5f) / 4.0f) / _size, (static_cast<float>(y) + (sy + 0.5f) / 4.0f) / _size};
            inside += shape(p) - grow < 0.0f ? 1 : 0;
        }
    return static_cast<float>(inside) / 16.0f;
}

// Every shape is made of exact distances by min, max, negation and turns, so its value changes
// by at most the distance moved. A pixel whose centre lies well beyond the edge band therefore
// vouches for the next pixels of its row, which are as wholly in or out as it is, and the shape
// is not asked about them. The quarter pixel kept in hand dwarfs any rounding of the distances.
template <typename Visit>
void IconPainter::EachCoverage(const Shape& shape, float grow, Visit&& visit) const {
    const float pixel = 1.0f / static_cast<float>(_size);
    for (int y = 0; y < _size; ++y) {
        int sureThrough = -1;  // the last pixel of the row vouched for
        float sure = 0.0f;     // and its coverage, 0 or 1
        for (int x = 0; x < _size; ++x) {
            if (x <= sureThrough) {
                visit(x, y, sure);
                continue;
            }
            float centre = 0.0f;
            const float coverage = Coverage(shape, x, y, grow, centre);
            const float beyondBand = std::abs(centre) - 0.85f * pixel;
            if (beyondBand >= pixel) {
                sureThrough = x + static_cast<int>(std::min(beyondBand / pixel, static_cast<float>(_size)));
                sure = coverage;
            }
            visit(x, y, coverage);
        }
    }
}

IconPainter& IconPainter::Fill(const Shape& shape, engine::Color color, float grow) {
    EachCoverage(shape, grow, [&](int x, int y, float coverage) {
        const float a = coverage * color.a;
        if (a <= 0.0f) return;
        std::uint8_t* px = &_rgba[(static_cast<std::size_t>(y) * _size + x) * 4];
        const float dstA = px[3] / 255.0f;
        const float outA = a + dstA * (1.0f - a);
        const float src[3] = {color.r, color.g, color.b};
        for (int c = 0; c < 3; ++c) {
            const float dst = px[c] / 255.0f;
            const float out = outA > 0 ? (src[c] * a + dst * dstA * (1.0f - a)) / outA : 0.0f;
            px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
        }
        px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
    });
    return *this;
}

IconPainter& IconPainter::Cut(const Shape& shape) {
    EachCoverage(shape, 0.0f, [&](int x, int y, float coverage) {
        std::uint8_t& a = _rgba[(static_cast<std::size_t>(y) * _size + x) * 4 + 3];
        a = static_cast<std::uint8_t>(std::lround(a * (1.0f - coverage)));
    });
    return *this;
}

IconPainter::Shape IconPainter::Circle(Vec2 c, float r) {
    return [c, r](Vec2 p) { return glm::length(p - c) - r; };
}

IconPainter::Shape IconPainter::Ring(Vec2 c, float r, float t) {
    return [c, r, t](Vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; };
}

IconPainter::Shape IconPainter::RoundedBox(Vec2 c, Vec2 h, float r) {
    return [c, h, r](Vec2 p) {
        const Vec2 q = glm::abs(p - c) - h + Vec2(r);
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

IconPainter::Shape IconPainter::Segment(Vec2 a, Vec2 b, float t) {
    return [a, b, t](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - t * 0.5f;
    };
}

IconPainter::Shape IconPainter::Polygon(std::vector<Vec2> v) {
    return [v](Vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::min(a(p), b(p)); };
}
IconPainter::Shape IconPainter::Intersect(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::max(a(p), b(p)); };
}
IconPainter::Shape IconPainter::Subtract(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::max(a(p), -b(p)); };
}
IconPainter::Shape IconPainter::Rotated(Shape s, Vec2 c, float degrees) {
    const float r = glm::radians(-degrees), cs = std::cos(r), sn = std::sin(r);
    return [s, c, cs, sn](Vec2 p) {
        const Vec2 d = p - c;
        return s(c + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
    };
}

}  // namespace game
