// BoxProjector.hpp -- where a camera shows a list of upright boxes: the screen rectangle of
// their corners, each corner placed exactly as Camera::WorldToScreenPoint places it.
//
// The board framing asks for thousands of these while it searches for the camera's place, so
// the work is cut where that changes no bit of the answer: the camera's matrices are made once
// a list, the products a corner shares with its box's other corners once a box, the
// perspective matrix's zeros and its one are left out (they change at most a zero's sign, and
// a coordinate of zero lands on the screen's middle either way), and a centre asked for along
// one axis projects that axis alone. A camera or boxes outside what that holds for (not a
// perspective camera, numbers that are not finite or too large for the float range) get the
// point-by-point path.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {
class Camera;
struct Screen;
}  // namespace engine

namespace game {

// A box standing on the ground plane's axes: its centre's x and z, its half sizes along them,
// and its bottom and top heights.
struct UprightBox {
    engine::Vec3 centre;
    float halfX, halfZ, y0, y1;
};

class BoxProjector {
public:
    BoxProjector(const engine::Camera& camera, const engine::Screen& screen);

    // The screen rectangle of every corner, in pixels, origin bottom left; empty for no boxes.
    engine::Rect Bounds(const std::vector<UprightBox>& boxes) const;
    // Bounds(boxes).center() along x (axis 0) or y (axis 1).
    float Centre(const std::vector<UprightBox>& boxes, int axis) const;

    // WorldToScreenPoint of one point, step for step.
    engine::Vec3 operator()(const engine::Vec3& world) const;

private:
    struct Range;
    bool Quick(const std::vector<UprightBox>& boxes) const;
    void AddCorners(const UprightBox& box, Range& x, Range& y) const;
    void AddCornersAlong(const UprightBox& box, int axis, Range& r) const;

    engine::Mat4 _view, _projection;
    float _width, _height;
    bool _quickCamera = false;  // a perspective camera with matrices in the range the quick path holds for
    bool _flatX = false;        // world x moves only the view's x: the view's y and depth ignore it
};

}  // namespace game
