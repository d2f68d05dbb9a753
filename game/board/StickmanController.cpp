// StickmanController.cpp -- filling and switching the mannequin's looks.
#include "game/board/StickmanController.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/StickmanMaterialsScriptableObject.hpp"

namespace game {

void StickmanController::Start() { StartRoutine(StartUpAsync()); }

engine::Task<void> StickmanController::StartUpAsync() {
    co_await NextFrame();
    FillLooks();
}

// With either pointer missing, _looksReady stays false, so later select and disable calls are
// refused with an error instead of reaching a null renderer.
void StickmanController::FillLooks() {
    if (!stickmanMeshRenderer || !stickmanMaterialsScriptableObject) {
        engine().log.Error("StickmanController: renderer or materials asset is not set");
        return;
    }
    _selectedMaterial = stickmanMaterialsScriptableObject->stickmanSelectedMaterial;
    _mannequinDisabledMaterial = stickmanMaterialsScriptableObject->stickmanDisabledMaterial;
    // The normal look is whatever the renderer wears at this moment. A palette material applied
    // earlier is therefore kept as normal; one applied later lasts only until the next select or
    // disable call.
    _mannequinMaterials = stickmanMeshRenderer->materials;
    _mannequinSelectedMaterials.fill(_selectedMaterial);
    _mannequinDisabledMaterials.fill(_mannequinDisabledMaterial);
    // Set last, once the sets are complete. Apply uses the renderer without a null check, and for
    // the select and disable looks this flag vouches for it.
    _looksReady = true;
}

bool StickmanController::CanChangeLook(const char* operation) const {
    // Before the sets are filled a look would blank the mannequin; refuse and say so.
    if (_looksReady) return true;
    engine().log.Error(std::string("StickmanController: ") + operation + " before the looks are ready");
    return false;
}

// The range is half-open and its length becomes the renderer's slot count: three for the selected
// and disabled looks, one for a palette material. It must not point into the renderer's own list,
// which is being overwritten.
void StickmanController::Apply(const engine::Material* const* first, const engine::Material* const* last) {
    // Into the renderer's own list: a look change in play does not allocate.
    stickmanMeshRenderer->materials.assign(first, last);
}

void StickmanController::Apply(const engine::MaterialSlots& materials) {
    Apply(materials.data(), materials.data() + materials.size());
}

void StickmanController::ChangeColorForSelect(bool isSelected) {
    if (!CanChangeLook("ChangeColorForSelect")) return;
    if (isSelected) {
        Apply(_mannequinSelectedMaterials.data(), _mannequinSelectedMaterials.data() + _mannequinSelectedMaterials.size());
    } else {
        Apply(_mannequinMaterials);
    }
}

void StickmanController::ChangeColorForDisable(bool isDisabled) {
    if (!CanChangeLook("ChangeColorForDisable")) return;
    if (isDisabled) {
        Apply(_mannequinDisabledMaterials.data(), _mannequinDisabledMaterials.data() + _mannequinDisabledMaterials.size());
    } else {
        Apply(_mannequinMaterials);
    }
}

// Does not wait for the look sets, so it checks its pointers itself and also works before start-up
// has finished. When no material comes back, the present look stays.
void StickmanController::ChangeColorRandom() {
    if (!stickmanMeshRenderer || !stickmanMaterialsScriptableObject) return;
    if (const engine::Material* m = stickmanMaterialsScriptableObject->ChooseRandomMaterial(engine().random)) Apply({m});
}

// The cell's id must be assigned before this call; until then GetGridId() gives 0 and the lookup
// uses that. An id without a material changes nothing.
void StickmanController::SelectAndChangeColorWithId() {
    if (!stickmanMeshRenderer || !stickmanMaterialsScriptableObject || !singleGrid) return;
    if (const engine::Material* m = stickmanMaterialsScriptableObject->GetMaterialWithId(singleGrid->GetGridId())) Apply({m});
}

}  // namespace game
