// Templates.cpp -- the cell and board templates and the placeholder box meshes.
#include "game/scene/Templates.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/content/GameContent.hpp"

namespace game {

namespace {

// An axis-aligned box with its own normals per face, appended to one submesh.
void AppendBox(engine::Mesh& mesh, std::size_t submesh, engine::Vec3 centre, engine::Vec3 size) {
    if (mesh.submeshes.size() <= submesh) mesh.submeshes.resize(submesh + 1);
    const engine::Vec3 h = size * 0.5f;
    const engine::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const engine::Vec3& n : normals) {
        // Two axes spanning the face, chosen so that (u, v, n) is a consistent frame.
        const engine::Vec3 u = std::abs(n.y) > 0.5f ? engine::Vec3(1, 0, 0) : engine::Vec3(0, 1, 0);
        const engine::Vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            engine::Vertex vertex;
            vertex.position = centre + (n + u * c[0] + v * c[1]) * h;
            vertex.normal = n;
            vertex.uv = {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f};
            mesh.vertices.push_back(vertex);
        }
        auto& indices = mesh.submeshes[submesh];
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
}

std::shared_ptr<const engine::Mesh> MakeMannequin() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Mannequin";
    AppendBox(*mesh, 0, {0, 0.04f, 0}, {0.6f, 0.08f, 0.6f});   // stand: foot
    AppendBox(*mesh, 0, {0, 0.38f, 0}, {0.08f, 0.6f, 0.08f});  // stand: pole
    AppendBox(*mesh, 1, {0, 0.95f, 0}, {0.5f, 0.55f, 0.3f});   // body
    AppendBox(*mesh, 2, {0, 1.4f, 0}, {0.3f, 0.3f, 0.3f});     // head
    return mesh;
}

std::shared_ptr<const engine::Mesh> MakeSlab(const char* name, engine::Vec3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    AppendBox(*mesh, 0, {0, -size.y * 0.5f, 0}, size);
    return mesh;
}

engine::MeshRenderer& AddRenderer(engine::GameObject& obj, std::shared_ptr<const engine::Mesh> mesh,
                                  std::vector<const engine::Material*> materials) {
    auto& renderer = obj.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = std::move(materials);
    return renderer;
}

SingleGrid& BuildCell(GameContent& content, engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject("SingleGrid", parent);
    SingleGrid& cell = root.AddComponent<SingleGrid>();
    cell._hatEventSo = &content.hatEventSo;
    // A dragged group finds cells with a ray cast straight down against this layer.
    root.SetLayer(engine::Layers::Grid);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = {0, kCellColliderHeight * 0.5f, 0};
    collider.size = {kCellColliderWidth, kCellColliderHeight, kCellColliderWidth};

    engine::GameObject& base = scene.CreateObject("Base", &root.transform());
    base.transform().SetLocalPosition({0, 0.1f, 0});
    AddRenderer(base, CellBaseMesh(), {content.FindMaterial("cell_base")});

    engine::GameObject& body = scene.CreateObject("Stickman", &root.transform());
    body.transform().SetLocalPosition({0, 0.1f, 0});
    auto& renderer = AddRenderer(body, MannequinMesh(),
                                 {content.FindMaterial("mannequin_stand"), content.FindMaterial("mannequin_body"),
                                  content.FindMaterial("mannequin_head")});
    engine::GameObject& anchor = scene.CreateObject("HatParent", &body.transform());
    anchor.transform().SetLocalPosition({0, kHatAnchorHeight, 0});

    auto& stickman = body.AddComponent<StickmanController>();
    stickman.singleGrid = &cell;
    stickman.stickmanMeshRenderer = &renderer;
    stickman.stickmanMaterialsScriptableObject = &content.stickmanMaterialsScriptableObject;
    stickman.hatParentTransform = &anchor.transform();
    cell.stickmanController = &stickman;
    return cell;
}

}  // namespace

std::shared_ptr<const engine::Mesh> MannequinMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = MakeMannequin();
    return mesh;
}

std::shared_ptr<const engine::Mesh> CellBaseMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = MakeSlab("CellBase", {1.3f, 0.1f, 1.3f});
    return mesh;
}

std::shared_ptr<const engine::Mesh> GroundMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = MakeSlab("Ground", {kGroundWidth, kGroundThickness, kGroundWidth});
    return mesh;
}

engine::Prefab<SingleGrid> SingleGridTemplate(GameContent& content) {
    GameContent* c = &content;
    return {[c](engine::Scene& scene, engine::Transform* parent) -> SingleGrid& { return BuildCell(*c, scene, parent); }};
}

engine::Prefab<GridController> GridControllerTemplate(GameContent& content) {
    GameContent* c = &content;
    return {[c](engine::Scene& scene, engine::Transform* parent) -> GridController& {
        engine::GameObject& obj = scene.CreateObject("GridController", parent);
        GridController& board = obj.AddComponent<GridController>();
        board._singleGridPrefab = SingleGridTemplate(*c);
        board._gridCountX = 3;
        board._gridCountY = 3;
        board._gridSize = 1.6f;
        board._hatEventSo = &c->hatEventSo;
        board._levelEventSo = &c->levelEventSo;
        board._tutorialEventSo = &c->tutorialEventSo;
        // The two cells the first-level tutorial uses; every tutorial level has both.
        board._tutorialGrid1Position = {0, 0};
        board._tutorialGrid2Position = {1, 0};
        return board;
    }};
}

}  // namespace game
