// BoardArt.cpp -- tiles, ground and pads.
#include "game/scene/art/BoardArt.hpp"

#include <cmath>

#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/MeshBuilder.hpp"

namespace game {

namespace {

engine::Material Mat(const char* name, engine::Color color, float smoothness) {
    engine::Material m;
    m.name = name;
    m.color = color;
    m.smoothness = smoothness;
    return m;
}

// Outline, corners and shadow scale with the size; the heights are fixed, so a wider tile is no
// thicker.
std::shared_ptr<const engine::Mesh> MakeBoardTile(float size) {
    MeshBuilder b("board tile", 3);
    b.Slot(0).Extrude(MeshBuilder::RoundedRect(size, size, size * 0.16f), -0.22f, -0.03f);
    // Starts where the slab ends, at -0.03, and is 4% narrower: at size 1.3 it is 1.248 wide,
    // leaving a 0.026 ledge of slab on each side.
    b.Slot(1).Extrude(MeshBuilder::RoundedRect(size * 0.96f, size * 0.96f, size * 0.14f), -0.03f, 0.0f);
    // Contact shadow: concentric translucent discs just above the top, darkest in the middle.
    for (int i = 0; i < 3; ++i) {
        const float r = size * (0.3f - 0.06f * static_cast<float>(i));
        // Each smaller disc sits 0.001 higher, so the layers don't fight over depth with each
        // other or with the top at 0. At size 1.3 the radii are 0.39, 0.312 and 0.234.
        b.Slot(2).Lathe({{r, 0.004f + 0.001f * static_cast<float>(i)}, {0.0f, 0.004f + 0.001f * static_cast<float>(i)}}, 32, false);
    }
    return b.Build();
}

std::shared_ptr<const engine::Mesh> MakeGround(float width, float depth) {
    MeshBuilder b("ground", 1);
    // The box is placed by its centre, so half its height of 1 below zero puts the top face at y =
    // 0.
    b.Slot(0).Box({0.0f, -0.5f, 0.0f}, {width, 1.0f, depth});
    return b.Build();
}

std::shared_ptr<const engine::Mesh> MakeTrayPad(float radius) {
    MeshBuilder b("tray pad", 2);
    b.Slot(0).Lathe({{radius * 0.86f, 0.0f}, {0.0f, 0.0f}}, 40, false);
    // Up the outer wall, over a bevel, then inwards and down to the pad's edge. The shared 0.86
    // radius and 40 segments close the seam; the lip stands 0.02 above the pad.
    b.Slot(1).Lathe({{radius, -0.12f}, {radius, -0.02f}, {radius * 0.96f, 0.02f}, {radius * 0.86f, 0.02f}, {radius * 0.86f, 0.0f}}, 40,
                    false);
    return b.Build();
}

}  // namespace

// Made when first drawn: headless runs never build them.
std::shared_ptr<const engine::Mesh> BoardTileMesh(float size) {
    // The size is captured by value because the builder may run long after this call has returned.
    return engine::Mesh::Later("board tile", [size] { return MakeBoardTile(size); });
}

std::shared_ptr<const engine::Mesh> GroundMesh(float width, float depth) {
    return engine::Mesh::Later("ground", [width, depth] { return MakeGround(width, depth); });
}

std::shared_ptr<const engine::Mesh> TrayPadMesh(float radius) {
    return engine::Mesh::Later("tray pad", [radius] { return MakeTrayPad(radius); });
}

const engine::MaterialSlots& BoardTileMaterials() {
    static const engine::Material slab = Mat("tile slab", Rgb(0x6B7FA6), 0.2f);
    static const engine::Material top = Mat("tile top", Rgb(0x9FB3D6), 0.25f);
    static const engine::Material shadow = Mat("tile shadow", Rgb(0x1C2333, 0.16f), 0.0f);
    // The list holds pointers, so the materials are static too. Its order must match the slot
    // numbers used in MakeBoardTile.
    static const engine::MaterialSlots list = {&slab, &top, &shadow};
    return list;
}

const engine::MaterialSlots& GroundMaterials() {
    static const engine::Material ground = Mat("ground", Rgb(0x3E4C6E), 0.05f);
    static const engine::MaterialSlots list = {&ground};
    return list;
}

const engine::MaterialSlots& TrayPadMaterials() {
    static const engine::Material pad = Mat("tray pad", Rgb(0x2B3550), 0.1f);
    static const engine::Material rim = Mat("tray rim", Rgb(0xC9D3E8), 0.4f);
    static const engine::MaterialSlots list = {&pad, &rim};
    return list;
}

}  // namespace game
