// BoxProjector.cpp -- the point-by-point projection and the quick one that lands every corner
// on the same bits.
#include "game/presentation/BoxProjector.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"

namespace game {

namespace {

// Finite and at most `limit` across: with matrices and boxes so bounded, no sum or product on
// the quick path reaches infinity or NaN, so it keeps every point (a coordinate may still grow
// infinite in the perspective divide, as on the slow path).
bool Within(float v, float limit) { return std::abs(v) <= limit; }  // false for NaN too
bool Within(const engine::Mat4& m, float limit) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            if (!Within(m[col][row], limit)) return false;
    return true;
}
constexpr float kWorldLimit = 1e15f;      // boxes and the view matrix
constexpr float kProjectionLimit = 1e6f;  // the perspective's scales

// A perspective matrix: nothing but the x and y scales, the depth terms and the one that
// copies the view depth into w.
bool Perspective(const engine::Mat4& p) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            const bool used = (col == row && col < 3) || (col == 3 && row == 2) || (col == 2 && row == 3);
            if (!used && p[col][row] != 0.0f) return false;
        }
    return p[2][3] == 1.0f;
}

}  // namespace

// Min and max of one screen coordinate, with glm::min's and glm::max's answers on ties.
struct BoxProjector::Range {
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    void Add(float v) {
        lo = v < lo ? v : lo;
        hi = hi < v ? v : hi;
    }
};

BoxProjector::BoxProjector(const engine::Camera& camera, const engine::Screen& screen)
    : _view(camera.ViewMatrix()), _projection(camera.ProjectionMatrix()), _width(static_cast<float>(screen.width)),
      _height(static_cast<float>(screen.height)) {
    _quickCamera = Perspective(_projection) && Within(_projection, kProjectionLimit) && Within(_view, kWorldLimit) &&
                   _view[0][3] == 0.0f && _view[1][3] == 0.0f && _view[2][3] == 0.0f && _view[3][3] == 1.0f && _width > 0.0f &&
                   _height > 0.0f;
    _flatX = _view[0][1] == 0.0f && _view[0][2] == 0.0f;
}

engine::Vec3 BoxProjector::operator()(const engine::Vec3& world) const {
    const engine::Vec4 view = engine::Times(_view, engine::Vec4(world, 1.0f));
    const engine::Vec4 clip = engine::Times(_projection, view);
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const float nx = clip.x / w, ny = clip.y / w;
    return {(nx * 0.5f + 0.5f) * _width, (ny * 0.5f + 0.5f) * _height, view.z};
}

bool BoxProjector::Quick(const std::vector<UprightBox>& boxes) const {
    if (!_quickCamera) return false;
    for (const UprightBox& b : boxes)
        if (!Within(b.centre.x, kWorldLimit) || !Within(b.centre.z, kWorldLimit) || !Within(b.halfX, kWorldLimit) ||
            !Within(b.halfZ, kWorldLimit) || !Within(b.y0, kWorldLimit) || !Within(b.y1, kWorldLimit))
            return false;
    return true;
}

// The view coordinates of a box's corners from shared parts: per view row i, m[0][i]·x for both
// x, m[1][i]·y for both y, and m[2][i]·z + m[3][i]·1 for both z; a corner's row is then
// (x part + y part) + z part, glm's grouping. View w is 1 and never needed: the perspective
// only multiplies it by zeros.
struct CornerParts {
    float ax[3][2], by[3][2], cz[3][2];
    CornerParts(const engine::Mat4& view, const UprightBox& box) {
        const float xs[2] = {box.centre.x + -box.halfX, box.centre.x + box.halfX};
        const float zs[2] = {box.centre.z + -box.halfZ, box.centre.z + box.halfZ};
        const float ys[2] = {box.y0, box.y1};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) {
                ax[i][k] = view[0][i] * xs[k];
                by[i][k] = view[1][i] * ys[k];
                cz[i][k] = view[2][i] * zs[k] + view[3][i];
            }
    }
    float Row(int i, int dx, int dz, int y) const { return (ax[i][dx] + by[i][y]) + cz[i][dz]; }
    // The perspective's w is the view depth; a depth of zero is nudged as the camera does.
    float W(int dx, int dz, int y) const {
        const float depth = Row(2, dx, dz, y);
        return depth != 0.0f ? depth : 1e-6f;
    }
};

void BoxProjector::AddCorners(const UprightBox& box, Range& x, Range& y) const {
    const CornerParts parts(_view, box);
    for (int dx = 0; dx < 2; ++dx)
        for (int dz = 0; dz < 2; ++dz)
            for (int k = 0; k < 2; ++k) {
                const float w = parts.W(dx, dz, k);
                const float nx = (_projection[0][0] * parts.Row(0, dx, dz, k)) / w;
                const float ny = (_projection[1][1] * parts.Row(1, dx, dz, k)) / w;
                x.Add((nx * 0.5f + 0.5f) * _width);
                y.Add((ny * 0.5f + 0.5f) * _height);
            }
}

void BoxProjector::AddCornersAlong(const UprightBox& box, int axis, Range& r) const {
    const CornerParts parts(_view, box);
    const float scale = axis == 0 ? _projection[0][0] : _projection[1][1];
    const float size = axis == 0 ? _width : _height;
    // When world x moves neither the view's y nor its depth, the corners at the box's two x
    // land on the same screen y, to the bit: one of each pair does.
    const int xs = axis == 1 && _flatX ? 1 : 2;
    for (int dx = 0; dx < xs; ++dx)
        for (int dz = 0; dz < 2; ++dz)
            for (int k = 0; k < 2; ++k) {
                const float n = (scale * parts.Row(axis, dx, dz, k)) / parts.W(dx, dz, k);
                r.Add((n * 0.5f + 0.5f) * size);
            }
}

engine::Rect BoxProjector::Bounds(const std::vector<UprightBox>& boxes) const {
    Range x, y;
    if (Quick(boxes)) {
        for (const UprightBox& box : boxes) AddCorners(box, x, y);
    } else {
        for (const UprightBox& box : boxes)
            for (float dx : {-box.halfX, box.halfX})
                for (float dz : {-box.halfZ, box.halfZ})
                    for (float h : {box.y0, box.y1}) {
                        const engine::Vec3 p = (*this)({box.centre.x + dx, h, box.centre.z + dz});
                        x.Add(p.x);
                        y.Add(p.y);
                    }
    }
    return x.lo > x.hi ? engine::Rect{} : engine::Rect{x.lo, y.lo, x.hi - x.lo, y.hi - y.lo};
}

float BoxProjector::Centre(const std::vector<UprightBox>& boxes, int axis) const {
    // On the quick path no coordinate is NaN, so the rectangle is empty only without boxes.
    if (!Quick(boxes) || boxes.empty()) return Bounds(boxes).center()[axis];
    Range r;
    for (const UprightBox& box : boxes) AddCornersAlong(box, axis, r);
    const engine::Rect along = axis == 0 ? engine::Rect{r.lo, 0.0f, r.hi - r.lo, 0.0f} : engine::Rect{0.0f, r.lo, 0.0f, r.hi - r.lo};
    return along.center()[axis];
}

}  // namespace game
