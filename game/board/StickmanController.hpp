// StickmanController.hpp -- the mannequin of a board cell and its three looks: normal (the
// template's own materials), selected and disabled (shared materials, on all three slots).
//
// The looks replace the whole material set and do not stack: turning either off returns to
// the normal look. The sets are filled one frame after start-up.
#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

class SingleGrid;
struct StickmanMaterialsScriptableObject;

class StickmanController : public engine::Component {
public:
    // Set in the cell template.
    SingleGrid* singleGrid = nullptr;
    engine::MeshRenderer* stickmanMeshRenderer = nullptr;
    const StickmanMaterialsScriptableObject* stickmanMaterialsScriptableObject = nullptr;
    engine::Transform* hatParentTransform = nullptr;  // where a placed hat group sits

    void Start() override;

    engine::Transform* GetHatParentTransform() const { return hatParentTransform; }
    void ChangeColorForSelect(bool isSelected);
    void ChangeColorForDisable(bool isDisabled);
    // A palette material as the only material: drawn at random, or picked by the cell's id.
    void ChangeColorRandom();
    void SelectAndChangeColorWithId();

    // True once the look sets have been filled.
    bool LooksReady() const { return _looksReady; }

private:
    static constexpr std::size_t kSlots = 3;
    engine::Task<void> StartUpAsync();
    void FillLooks();
    bool CanChangeLook(const char* operation) const;
    void Apply(const engine::MaterialSlots& materials);
    void Apply(const engine::Material* const* first, const engine::Material* const* last);

    const engine::Material* _selectedMaterial = nullptr;
    const engine::Material* _mannequinDisabledMaterial = nullptr;
    engine::MaterialSlots _mannequinMaterials;
    std::array<const engine::Material*, kSlots> _mannequinSelectedMaterials{};
    std::array<const engine::Material*, kSlots> _mannequinDisabledMaterials{};
    bool _looksReady = false;
};

}  // namespace game
