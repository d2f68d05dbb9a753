// MeshBuilder.hpp -- assembles procedural meshes out of lathed profiles, extruded outlines and
// simple solids, each piece into a chosen material slot.
//
// Pieces can be placed with a matrix and bent afterwards (Deform) before the mesh is frozen.
// Triangles are wound so that their geometric normal agrees with the vertex normals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

class MeshBuilder {
public:
    MeshBuilder(std::string name, int slotCount);

    // Everything added next goes to this material slot, placed by this matrix.
    MeshBuilder& Slot(int slot);
    MeshBuilder& Place(const Mat4& placement);
    MeshBuilder& ResetPlacement() { return Place(Mat4(1.0f)); }

    // Revolves a profile of (radius, height) points about the Y axis. Walk the profile with the
    // solid on the left (counter-clockwise in the radius/height plane) so normals face out.
    // smooth: normals averaged along the profile (domes); otherwise each band is flat (brims).
    void Lathe(const std::vector<Vec2>& profile, int segments, bool smooth);
    // A closed outline in the XZ plane (counter-clockwise seen from above) extruded from y0 to y1
    // with both caps.
    void Extrude(const std::vector<Vec2>& outline, float y0, float y1);
    void Box(const Vec3& center, const Vec3& size);
    void Sphere(const Vec3& center, float radius, int segments = 16);
    // A rounded rectangle outline centred on the origin, for Extrude.
    static std::vector<Vec2> RoundedRect(float width, float depth, float radius, int cornerSegments = 6);

    // Moves every vertex added since `fromVertex` and recomputes their normals from the faces.
    void Deform(std::size_t fromVertex, const std::function<Vec3(const Vec3&)>& move);
    std::size_t vertexCount() const { return _mesh.vertices.size(); }

    std::shared_ptr<const engine::Mesh> Build();

private:
    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    engine::Mesh _mesh;
    int _slot = 0;
    Mat4 _placement{1.0f};
    glm::mat3 _normalPlacement{1.0f};
};

}  // namespace game
