// RequirementController.cpp -- the bar's opening, goal lookup, completion and the image pool.
#include "game/goals/RequirementController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/HatPropertiesSo.hpp"
#include "game/data/LevelDataSo.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/data/TutorialEventSo.hpp"
#include "game/data/UIEventSo.hpp"
#include "game/flow/SingleInstance.hpp"
#include "game/goals/HatSprite2D.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/hats/HatGroup.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Runs the goal bar: it builds the slots, announces the level's start and completion, and lends
// out pooled hat images. Awake registers the instance and fills the pool, and Start subscribes to
// the channels. When the transition ends, a coroutine opens the bar and makes one slot per goal
// from the stored level data, so the level must have been generated by then.
engine::Ref<RequirementController> RequirementController::Instance;

void RequirementController::Awake() {
    // A duplicate stops here, before it builds a pool under an object that is about to be
    // destroyed.
    if (!RegisterSingleInstance(Instance, *this)) return;
    CreateHatSprite2D(_hatSpritePoolCount);
}

void RequirementController::Start() {
    // A second controller waits for its end-of-frame destroy; it must not listen meanwhile.
    if (Instance.get() != this) return;
    if (_levelEventSo) _levelEventSo->OnLevelGenerated.Subscribe(this, &RequirementController::LevelEventSo_OnLevelGenerated);
    if (_uiEventSo) _uiEventSo->OnTransitionEnded.Subscribe(this, &RequirementController::UIEventSo_OnTransitionEnded);
    if (_tutorialEventSo)
        _tutorialEventSo->OnDragDropTutorialStepTwoCompleted.Subscribe(
            this, &RequirementController::TutorialEventSoOnDragDropTutorialStepTwoCompleted);
}

void RequirementController::OnDestroy() {
    // Instance is not tested here, so a duplicate that never subscribed also passes through these
    // calls.
    if (_levelEventSo) _levelEventSo->OnLevelGenerated.Unsubscribe(this, &RequirementController::LevelEventSo_OnLevelGenerated);
    if (_uiEventSo) _uiEventSo->OnTransitionEnded.Unsubscribe(this, &RequirementController::UIEventSo_OnTransitionEnded);
    if (_tutorialEventSo)
        _tutorialEventSo->OnDragDropTutorialStepTwoCompleted.Unsubscribe(
            this, &RequirementController::TutorialEventSoOnDragDropTutorialStepTwoCompleted);
}

void RequirementController::UIEventSo_OnTransitionEnded() { StartRoutine(GenerateRequirementSlots()); }

engine::Task<void> RequirementController::GenerateRequirementSlots() {
    engine::TweenManager& tweens = engine().tweens;
    engine::RectTransform& bar = *_requirementSlotParent;
    // The bar unfolds low on the screen at 1.25 times its size ...
    bar.SetAnchoredPosition(Vec2(0.0f, -850.0f));
    // Height starts at zero, so the bar stays flat until the tween stretches it.
    bar.SetLocalScale(Vec3(1.25f, 0.0f, 1.25f));
    const engine::Tween unfold = tweens.ScaleY(bar, 1.25f, 0.25f).SetEase(engine::Ease::Linear);
    co_await unfold;

    // Without level data the bar still opens and the level still starts, with no goals.
    if (_levelDataSo) {
        for (const LevelRequirement& requirement : _levelDataSo->levelRequirementsList) {
            // As children of the bar, the slots shrink and rise with it afterwards.
            SingleRequirementSlot& slot = scene().Instantiate(_singleRequirementSlotPrefab, &bar);
            slot.SetRequirementData(LevelRequirement{requirement.hatLevel, requirement.hatCount}, this);
            _requirementSlots.push_back(&slot);
        }
    }
    // A goal met in play lists itself without allocating.
    _completedRequirementSlots.reserve(_requirementSlots.size());
    co_await Delay(800);

    // ... then shrinks to its size while it rises to its place.
    tweens.Scale(bar, Vec3(1.0f), 0.25f).SetEase(engine::Ease::Linear);
    // The shrink is not awaited; it lasts the same 0.25 as the rise, so waiting for the rise
    // covers both.
    const engine::Tween rise = tweens.AnchorPosY(bar, -286.0f, 0.25f).SetEase(engine::Ease::Linear);
    co_await rise;
    co_await Delay(250);

    // Announced only once the slots exist and the bar has settled, so a listener can look up goals
    // at once.
    _levelEventSo->InvokeOnLevelStarted();
    OpenRequirementSlots();
}

void RequirementController::OpenRequirementSlots() {
    // From here on the layout group no longer arranges the slots.
    if (_requirementSlotHorizontalLayoutGroup) _requirementSlotHorizontalLayoutGroup->SetEnabled(false);
}

SingleRequirementSlot* RequirementController::CheckForRequirement(const HatGroup* hatGroup) const {
    const int level = hatGroup->TopLevel();
    for (SingleRequirementSlot* slot : _requirementSlots) {
        const LevelRequirement& requirement = slot->GetLevelRequirement();
        // Finished goals are skipped and list order decides between equals: with goals of level 3
        // at counts 0 and 5, a group topped by level 3 gets the second slot.
        if (requirement.hatLevel == level && requirement.hatCount > 0) return slot;
    }
    return nullptr;
}

void RequirementController::OnRequirementCompleted(SingleRequirementSlot* completedSlot) {
    _completedRequirementSlots.push_back(completedSlot);
    // Only the counts are compared, so a slot must report its completion once. With three goals,
    // the third report completes the level.
    if (_completedRequirementSlots.size() != _requirementSlots.size()) return;
    _levelEventSo->InvokeOnLevelCompleted();
    engine().log.Info("Level Completed");
}

void RequirementController::CreateHatSprite2D(int count) {
    for (int i = 0; i < count; ++i) {
        HatSprite2D& image = scene().Instantiate(_hatSprite2DPrefab, &transform());
        // Free images wait at zero scale. GetSprite2D does not restore it, so the borrower has to
        // set a scale before the image can be seen.
        image.SetScale();
        _hatSprite2DPool.push_back(&image);
    }
}

HatSprite2D* RequirementController::GetSprite2D(int level) {
    // An empty pool grows by five instead of failing.
    if (_hatSprite2DPool.empty()) CreateHatSprite2D(5);
    HatSprite2D* image = _hatSprite2DPool.front();
    image->SetSprite(_hatPropertiesSo ? _hatPropertiesSo->GetSprite(level, engine().log) : nullptr);
    // Images leave at the front and come back at the back, so the one idle longest is used next.
    _hatSprite2DPool.erase(_hatSprite2DPool.begin());
    return image;
}

// Return an image once per loan: the pool does not look for duplicates, and a second entry would
// lend the same image to two borrowers.
void RequirementController::ReturnSprite2D(HatSprite2D* hatSprite2D) {
    hatSprite2D->SetScale();
    _hatSprite2DPool.push_back(hatSprite2D);
}

}  // namespace game
