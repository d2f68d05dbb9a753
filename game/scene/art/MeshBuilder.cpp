// MeshBuilder.cpp -- procedural geometry.
#include "game/scene/art/MeshBuilder.hpp"

#include <cmath>
#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace game {

namespace {

// Turns profiles, outlines, boxes and spheres into one indexed mesh. The shape methods compute
// positions, normals and texture coordinates, and pass them through AddVertex, which applies the
// current placement, and AddTriangle, which picks the winding and appends to the current slot.
// Slot and Place are therefore sticky state: set them before the shape they concern. Deform works
// on vertices already stored, so it comes after the shape it bends, and Build comes last because
// it empties the builder.
Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : fallback;
}

// Outward normal of a profile edge in the radius/height plane, walked counter-clockwise.
Vec2 EdgeNormal(const Vec2& a, const Vec2& b) {
    const Vec2 d = b - a;
    // A quarter turn clockwise. Going up the outside of a solid, d = (0, 1) gives (1, 0), which
    // points away from the axis.
    const Vec2 n{d.y, -d.x};
    const float len = glm::length(n);
    // Two equal points have no direction, so the edge counts as facing up instead of dividing by
    // zero.
    return len > 1e-8f ? n / len : Vec2(0, 1);
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name, int slotCount) {
    _mesh.name = std::move(name);
    // One submesh per slot, fixed here. AddTriangle indexes this list without a check, so slots
    // run from 0 to slotCount - 1.
    _mesh.submeshes.resize(static_cast<std::size_t>(slotCount));
}

MeshBuilder& MeshBuilder::Slot(int slot) {
    _slot = slot;
    return *this;
}

MeshBuilder& MeshBuilder::Place(const Mat4& placement) {
    _placement = placement;
    // The inverse transpose keeps normals perpendicular when the placement scales unevenly. With x
    // doubled, the normal (1, 1, 0) becomes (0.5, 1, 0) before AddVertex normalises it. The
    // placement must be invertible, so no axis may have scale zero.
    _normalPlacement = glm::transpose(glm::inverse(glm::mat3(placement)));
    return *this;
}

// Stores the vertex already placed, so a later Place does not move it. The returned index counts
// from the start of the whole mesh, not of the current piece or slot.
std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    engine::Vertex v;
    v.position = Vec3(_placement * engine::Vec4(position, 1.0f));
    v.normal = SafeNormalize(_normalPlacement * normal, Vec3(0, 1, 0));
    v.uv = uv;
    _mesh.vertices.push_back(v);
    return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& vs = _mesh.vertices;
    // The cross product's length is twice the triangle's area, and its direction shows which side
    // the order a, b, c faces.
    const Vec3 face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    if (glm::length(face) < 1e-12f) return;  // collapsed at an apex or the axis
    const Vec3 normals = vs[a].normal + vs[b].normal + vs[c].normal;
    auto& list = _mesh.submeshes[static_cast<std::size_t>(_slot)];
    // If the face points against its vertex normals, two corners are swapped. Callers can thus
    // pass corners in either order, and a mirrored placement still comes out facing the right way.
    // The vertex normals have to be right before this runs.
    if (glm::dot(face, normals) >= 0.0f) list.insert(list.end(), {a, b, c});
    else list.insert(list.end(), {a, c, b});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Splits along the a-c diagonal, so the corners must go round the quad in order. Each half is
    // tested on its own: when one side has shrunk to a point, one triangle is dropped and the
    // other stays.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments, bool smooth) {
    // One point makes no band, and fewer than three segments enclose no volume; either adds
    // nothing.
    if (profile.size() < 2 || segments < 3) return;
    const std::size_t n = profile.size();
    auto ring = [&](const Vec2& p, const Vec2& normal2, float v) {
        const auto first = static_cast<std::uint32_t>(_mesh.vertices.size());
        // One vertex more than there are segments: 16 segments make 17. The last lies on the first
        // but has u = 1 instead of 0, so a texture runs once round without squeezing back across
        // the final segment.
        for (int k = 0; k <= segments; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(segments);
            const float a = t * glm::two_pi<float>();
            const float c = std::cos(a), s = std::sin(a);
            AddVertex({p.x * c, p.y, p.x * s}, {normal2.x * c, normal2.y, normal2.x * s}, {t, v});
        }
        return first;
    };
    // Joins two rings by their first indices. It relies on each ring being stored in one unbroken
    // run with the same segment count.
    auto band = [&](std::uint32_t lower, std::uint32_t upper) {
        for (int k = 0; k < segments; ++k) {
            const auto ku = static_cast<std::uint32_t>(k);
            AddQuad(lower + ku, lower + ku + 1, upper + ku + 1, upper + ku);
        }
    };
    if (smooth) {
        std::vector<std::uint32_t> rings;
        for (std::size_t i = 0; i < n; ++i) {
            // Adds the normals of the edges on both sides of the point; the first and last points
            // have only one. A vertical wall (1, 0) meeting a flat top (0, 1) gives about (0.71,
            // 0.71). Edges that cancel out fall back to up.
            Vec2 nrm{0.0f};
            if (i > 0) nrm += EdgeNormal(profile[i - 1], profile[i]);
            if (i + 1 < n) nrm += EdgeNormal(profile[i], profile[i + 1]);
            rings.push_back(ring(profile[i], glm::length(nrm) > 1e-6f ? glm::normalize(nrm) : Vec2(0, 1),
                                 static_cast<float>(i) / static_cast<float>(n - 1)));
        }
        // Neighbouring bands share a ring here, which is what makes the shading run on smoothly
        // from one to the next.
        for (std::size_t i = 0; i + 1 < n; ++i) band(rings[i], rings[i + 1]);
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Each band gets two rings of its own, so profile points between bands are stored twice
        // with different normals and the crease stays sharp.
        const Vec2 nrm = EdgeNormal(profile[i], profile[i + 1]);
        const float v0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        // C++ does not fix which ring is built first, and it does not matter: each call returns
        // its own start index.
        band(ring(profile[i], nrm, v0), ring(profile[i + 1], nrm, v1));
    }
}

void MeshBuilder::Extrude(const std::vector<Vec2>& outline, float y0, float y1) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    // Sides: flat per edge.
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first, so the outline must not repeat its
        // starting point.
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 d = b - a;
        // Outward for an outline that turns from +x towards +z, as RoundedRect's does: at the +x
        // side d = (0, 1) gives (1, 0, 0).
        const Vec3 nrm = SafeNormalize(Vec3(d.y, 0.0f, -d.x), Vec3(1, 0, 0));
        const auto i0 = AddVertex({a.x, y0, a.y}, nrm, {0, 0});
        const auto i1 = AddVertex({b.x, y0, b.y}, nrm, {1, 0});
        const auto i2 = AddVertex({b.x, y1, b.y}, nrm, {1, 1});
        const auto i3 = AddVertex({a.x, y1, a.y}, nrm, {0, 1});
        AddQuad(i0, i1, i2, i3);
    }
    // Caps: fans around the centroid (outlines used here are star-shaped about it).
    Vec2 centre{0.0f};
    // The mean of the points, not of the area, so closely spaced points pull it towards them.
    for (const Vec2& p : outline) centre += p;
    centre /= static_cast<float>(n);
    for (const float y : {y0, y1}) {
        const Vec3 nrm = y == y1 ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
        const auto c = AddVertex({centre.x, y, centre.y}, nrm, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(_mesh.vertices.size());
        // The caps need their own copies of the rim because the side vertices carry sideways
        // normals. An outline of n points takes 4n vertices for the sides and 2(n + 1) for the
        // caps.
        for (const Vec2& p : outline) AddVertex({p.x, y, p.y}, nrm, {0, 0});
        for (std::size_t i = 0; i < n; ++i)
            AddTriangle(c, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>((i + 1) % n));
    }
}

void MeshBuilder::Box(const Vec3& center, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * sign;
            // The other two axes in cyclic order, so u, v and the positive axis form a
            // right-handed set. On the negative faces the same order winds backwards, and
            // AddTriangle turns it round.
            const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            // The product goes component by component, so the axis picks out its own half size:
            // for size (2, 4, 6) the +x face lies 1 from the centre. Each face has its own four
            // corners, 24 in all, to keep the edges hard.
            const Vec3 c = center + n * h;
            const Vec3 du = u * h, dv = v * h;
            const auto a = AddVertex(c - du - dv, n, {0, 0});
            const auto b = AddVertex(c + du - dv, n, {1, 0});
            const auto d = AddVertex(c + du + dv, n, {1, 1});
            const auto e = AddVertex(c - du + dv, n, {0, 1});
            AddQuad(a, b, d, e);
        }
    }
}

void MeshBuilder::Sphere(const Vec3& center, float radius, int segments) {
    std::vector<Vec2> profile;
    const int rings = std::max(4, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        // Walks a half circle from the bottom pole at -90 degrees to the top at +90, the direction
        // Lathe needs for outward normals.
        const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    const Mat4 saved = _placement;
    // The translation is applied inside the current placement, so center is in the piece's own
    // coordinates. Going back through Place restores the normal matrix too, and later pieces are
    // not shifted.
    Place(glm::translate(saved, center));
    Lathe(profile, segments, true);
    Place(saved);
}

std::vector<Vec2> MeshBuilder::RoundedRect(float width, float depth, float radius, int cornerSegments) {
    std::vector<Vec2> out;
    // Distance from the middle to the corner arcs' centres: width 2 and radius 0.25 give 0.75. The
    // radius should not exceed half the shorter side, or the centres cross over.
    const float hx = width * 0.5f - radius, hz = depth * 0.5f - radius;
    const Vec2 centres[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each quarter arc are included, and the straight sides are simply the gaps
        // between arcs. Six segments give 7 points per corner, 28 in all. At least one segment is
        // needed, as it divides the angle.
        for (int i = 0; i <= cornerSegments; ++i) {
            const float a = glm::half_pi<float>() * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(cornerSegments));
            out.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return out;
}

void MeshBuilder::Deform(std::size_t fromVertex, const std::function<Vec3(const Vec3&)>& move) {
    auto& vs = _mesh.vertices;
    // The function receives positions with their placement already applied. To bend one piece,
    // take vertexCount() before adding it and pass that as fromVertex.
    for (std::size_t i = fromVertex; i < vs.size(); ++i) vs[i].position = move(vs[i].position);
    // Normals from the faces that touch the moved vertices, keeping their outward side.
    std::vector<Vec3> sums(vs.size() - fromVertex, Vec3(0.0f));
    for (auto& list : _mesh.submeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const std::uint32_t a = list[t], b = list[t + 1], c = list[t + 2];
            // A face that also uses an older vertex is left out, so earlier pieces keep their
            // normals.
            if (a < fromVertex || b < fromVertex || c < fromVertex) continue;
            const Vec3 face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
            // The cross product is left unnormalised so that larger faces weigh more in the
            // average.
            for (const std::uint32_t i : {a, b, c}) sums[i - fromVertex] += face;
        }
    }
    // A vertex that no counted face touches has a zero sum and keeps the normal it had.
    for (std::size_t i = fromVertex; i < vs.size(); ++i) vs[i].normal = SafeNormalize(sums[i - fromVertex], vs[i].normal);
}

// Moves the mesh out instead of copying it, so the builder has nothing left to add to or build
// again.
std::shared_ptr<const engine::Mesh> MeshBuilder::Build() { return std::make_shared<const engine::Mesh>(std::move(_mesh)); }

}  // namespace game
