// RequirementController.hpp -- the goal bar: builds one goal slot per requirement once the
// opening wipe has ended, plays the bar's opening and then starts the level, tells a merging
// stack which goal takes its hats, and completes the level when every goal is met. It also
// pools the flat hat images that the goal slots fly from the board to the bar.
//
// One instance per scene, reached through Instance.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

namespace game {

class PlaySnapshot;

class HatGroup;
class HatSprite2D;
class LevelEventSo;
class SingleRequirementSlot;
class TutorialEventSo;
class UIEventSo;
struct HatPropertiesSo;
struct LevelDataSo;

class RequirementController : public engine::Component {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    static engine::Ref<RequirementController> Instance;

    // Set in the scene.
    LevelEventSo* _levelEventSo = nullptr;
    const HatPropertiesSo* _hatPropertiesSo = nullptr;
    TutorialEventSo* _tutorialEventSo = nullptr;
    UIEventSo* _uiEventSo = nullptr;
    engine::Prefab<SingleRequirementSlot> _singleRequirementSlotPrefab;
    engine::RectTransform* _requirementSlotParent = nullptr;  // the bar
    engine::HorizontalLayoutGroup* _requirementSlotHorizontalLayoutGroup = nullptr;
    engine::Prefab<HatSprite2D> _hatSprite2DPrefab;
    int _hatSpritePoolCount = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first goal slot, in requirement order, that asks for the group's top level and still
    // needs hats; null when none does.
    SingleRequirementSlot* CheckForRequirement(const HatGroup* hatGroup) const;
    // A goal slot's count has reached 0 (each slot reports once).
    void OnRequirementCompleted(SingleRequirementSlot* completedSlot);
    // A free image showing the hat of `level`, still at scale 0; the pool grows by five when
    // it is empty.
    HatSprite2D* GetSprite2D(int level);
    // Shrinks the image to scale 0 and frees it.
    void ReturnSprite2D(HatSprite2D* hatSprite2D);

    const std::vector<SingleRequirementSlot*>& RequirementSlots() const { return _requirementSlots; }
    const std::vector<SingleRequirementSlot*>& CompletedRequirementSlots() const { return _completedRequirementSlots; }
    const std::vector<HatSprite2D*>& HatSprite2DPool() const { return _hatSprite2DPool; }
    // The level being played; null until it is generated.
    LevelDataSo* LevelData() const { return _levelDataSo; }

private:
    void LevelEventSo_OnLevelGenerated(LevelDataSo* levelDataSo) { _levelDataSo = levelDataSo; }
    void UIEventSo_OnTransitionEnded();
    void TutorialEventSoOnDragDropTutorialStepTwoCompleted() { OpenRequirementSlots(); }

    engine::Task<void> GenerateRequirementSlots();
    // From here on the slots keep their places.
    void OpenRequirementSlots();
    void CreateHatSprite2D(int count);

    std::vector<SingleRequirementSlot*> _requirementSlots;
    std::vector<SingleRequirementSlot*> _completedRequirementSlots;
    std::vector<HatSprite2D*> _hatSprite2DPool;
    LevelDataSo* _levelDataSo = nullptr;
};

}  // namespace game
