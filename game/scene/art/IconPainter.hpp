// IconPainter.hpp -- paints flat icons into RGBA pixels from signed distance shapes, with
// supersampled edges. Shapes are in icon units: (0, 0) top left, (1, 1) bottom right.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

class IconPainter {
public:
    // Distance from a point to a shape's edge, negative inside.
    using Shape = std::function<float(engine::Vec2)>;

    explicit IconPainter(int size);

    // Covers the shape (grown by `grow` units, for outlines) with a colour, over what is there.
    IconPainter& Fill(const Shape& shape, engine::Color color, float grow = 0.0f);
    // Clears what the shape covers back to transparent.
    IconPainter& Cut(const Shape& shape);

    int size() const { return _size; }
    const std::vector<std::uint8_t>& rgba() const { return _rgba; }
    // Alpha (0..255) at a pixel, for tests.
    int AlphaAt(int x, int y) const { return _rgba[(static_cast<std::size_t>(y) * _size + x) * 4 + 3]; }

    // Shape makers.
    static Shape Circle(engine::Vec2 centre, float radius);
    static Shape Ring(engine::Vec2 centre, float radius, float thickness);
    static Shape RoundedBox(engine::Vec2 centre, engine::Vec2 halfSize, float radius);
    // A stroke with round ends.
    static Shape Segment(engine::Vec2 a, engine::Vec2 b, float thickness);
    static Shape Polygon(std::vector<engine::Vec2> points);
    static Shape Union(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Rotated(Shape s, engine::Vec2 centre, float degrees);

private:
    // The share of pixel (x, y) the shape covers; `centre` gets the distance at its centre.
    float Coverage(const Shape& shape, int x, int y, float grow, float& centre) const;
    // visit(x, y, coverage) for every pixel, row by row.
    template <typename Visit>
    void EachCoverage(const Shape& shape, float grow, Visit&& visit) const;
    int _size;
    std::vector<std::uint8_t> _rgba;  // straight alpha, top row first
};

}  // namespace game
