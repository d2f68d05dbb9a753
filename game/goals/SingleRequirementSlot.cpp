// SingleRequirementSlot.cpp -- a goal slot's opening, the flights of merged hats into it and its
// count.
#include "game/goals/SingleRequirementSlot.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/HatAnimationsSo.hpp"
#include "game/data/HatPropertiesSo.hpp"
#include "game/goals/HatSprite2D.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/presentation/AudioManager.hpp"
#include "game/presentation/HapticManager.hpp"

namespace game {

using engine::Vec3;

// The camera is looked up once here; GetUiPosition makes its own lookup while this pointer is
// still null.
void SingleRequirementSlot::Start() { _mainCamera = engine::Camera::main(engine()); }

// Must run before any hat is sent here: the flights and the final report use the controller
// without a null check. The picture is optional and is set only when both the image and the hat
// properties are present.
void SingleRequirementSlot::SetRequirementData(LevelRequirement levelRequirement, RequirementController* requirementController) {
    _levelRequirement = levelRequirement;
    _requirementController = requirementController;
    if (_requirementHatImage && hatPropertiesSo)
        HatSprite2D::ShowSprite(*_requirementHatImage, hatPropertiesSo->GetSprite(levelRequirement.hatLevel, engine().log));
    // OutBack carries the scale a little past 1 before it settles. This pop-in and the count-up
    // below run side by side, 0.25 s against 0.5 s.
    engine().tweens.Scale(transform(), Vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
    StartRoutine(UpdateTextWithAnimAsync());
}

// Runs the label linearly from 0 to the required count in half a second. With a count of 10, the
// value after 0.19 s is 3.8 and the label reads 3.
engine::Task<void> SingleRequirementSlot::UpdateTextWithAnimAsync() {
    engine::Text* label = _requirementCountText;
    if (!label) co_return;
    label->gameObject().SetActive(true);
    // The int conversion truncates toward zero, so the count never shows more than it will end at.
    const engine::Tween countUp =
        engine()
            .tweens.Float(0.0f, static_cast<float>(_levelRequirement.hatCount), 0.5f,
                          [label](float value) { label->text = std::to_string(static_cast<int>(value)); })
            .SetEase(engine::Ease::Linear);
    co_await countUp;
}

void SingleRequirementSlot::UpdateText() {
    if (_requirementCountText) _requirementCountText->text = std::to_string(_levelRequirement.hatCount);
}

// The run arrives top hat first, as GetHatsFromLevel gives it, and is turned round because
// TakeHatsSequence counts from the lowest hat. It is taken by value, so the routine keeps its own
// list while suspended and the caller's stays as it was.
engine::Task<void> SingleRequirementSlot::TakeHatsForMergeAsync(HatRun hatsForMerge) {
    std::reverse(hatsForMerge.begin(), hatsForMerge.end());
    const engine::Sequence flights = TakeHatsSequence(hatsForMerge);
    co_await flights;
    co_await Delay(150);
    // The hats go back only now because the flights hold tweens on their transforms until they
    // end.
    for (SingleHat* hat : hatsForMerge) ObjectPoolingManager::Instance->ReturnHat(*hat);
}

// Staggers the flights by one delay per hat. With three hats and a delay of 0.1, hats[2] starts at
// 0.1, hats[1] at 0.2 and hats[0] at 0.3.
engine::Sequence SingleRequirementSlot::TakeHatsSequence(const HatRun& hats) {
    engine::Sequence seq = engine().tweens.CreateSequence();
    const std::size_t n = hats.size();
    const float d = _hatAnimationsSo->delayPerHatForReqSlot;
    // The list runs from the lowest hat up: the last one (the stack's top hat) leaves first.
    for (std::size_t i = 0; i < n; ++i) seq.Insert(static_cast<float>(n - i) * d, TakeSingleHatTween(hats[i]));
    return seq;
}

// Pictures, start points and travel times are all fixed while the sequence is built, before any
// delay has passed. A run of ten hats therefore holds ten pictures at once, each unseen at scale 0
// until its own flight begins.
engine::Sequence SingleRequirementSlot::TakeSingleHatTween(SingleHat* singleHat) {
    engine::TweenManager& tweens = engine().tweens;
    const HatAnimationsSo& tuning = *_hatAnimationsSo;
    HatSprite2D* picture = _requirementController->GetSprite2D(singleHat->Level());
    engine::RectTransform& pictureRect = *picture->GetRectTransform();

    const Vec3 screen = GetUiPosition(singleHat->transform().position());
    // The scatter keeps pictures from starting on top of each other, since neighbouring hats of a
    // stack project to nearly the same screen point.
    const int dx = engine().random.Range(-100, 100);
    const int dy = engine().random.Range(-100, 100);
    pictureRect.SetPosition(Vec3(screen.x + static_cast<float>(dx), screen.y + static_cast<float>(dy), screen.z));

    // Read once, so the flight heads for where the slot stands now; the slot must not move while
    // hats are in the air.
    const Vec3 target = _requirementHatImageRectTransform->position();
    const float travel = engine().random.Range(tuning.hatImgMovementDurationInterval.x, tuning.hatImgMovementDurationInterval.y);
    engine::Sequence flight = tweens.CreateSequence();
    flight.Insert(0.0f, tweens.Scale(singleHat->transform(), Vec3(0.0f), tuning.scaleDownDurationForReqSlot).SetEase(tuning.scaleDownEaseForReqSlot));
    flight.Insert(0.0f, tweens.Scale(pictureRect, Vec3(1.0f), tuning.hatImgScaleUpDurationForReqSlot).SetEase(tuning.scaleDownEaseForReqSlot));
    flight.Insert(0.0f, tweens.Move(pictureRect, target, travel).SetEase(tuning.hatImgMovementEaseForReqSlot));
    // Tied to the flight's start, so each hat pops as it leaves and not when the sequence is
    // built.
    flight.PrependCallback([] {
        if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPopSound();
        PlayHaptic(engine::HapticPreset::MediumImpact);
    });
    // The count drops on arrival, not when the hats leave the stack, so GetLevelRequirement still
    // reports the old number during a flight.
    flight.AppendCallback([this, picture] {
        _requirementController->ReturnSprite2D(picture);
        DecreaseRequirementCount();
        ScaleHatImageTween();
    });
    return flight;
}

engine::Tween SingleRequirementSlot::ScaleHatImageTween() {
    // Completing the running punch first puts the picture back at rest, so punches never drift.
    if (_requirementHatScaleTween.IsActive()) _requirementHatScaleTween.Kill(true);
    // The handle is kept because hats can land less than 0.35 s apart, and the next landing has to
    // find this punch.
    _requirementHatScaleTween =
        engine().tweens.PunchScale(*_requirementHatImageRectTransform, Vec3(0.25f), 0.35f, 1, 1.0f).SetEase(engine::Ease::Linear);
    return _requirementHatScaleTween;
}

Vec3 SingleRequirementSlot::GetUiPosition(Vec3 worldPos) const {
    const engine::Camera* camera = _mainCamera ? _mainCamera : engine::Camera::main(engine());
    return camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
}

void SingleRequirementSlot::DecreaseRequirementCount() {
    // A run may hold more hats than the goal needs. With 2 left and 5 arriving, the second brings
    // the count to 0 and the other three stop here, which keeps the completion from being reported
    // again.
    if (_levelRequirement.hatCount <= 0) return;
    --_levelRequirement.hatCount;
    UpdateText();
    if (_levelRequirement.hatCount > 0) return;

    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(audio->reqCompletedSound);
    if (_requirementCountText) _requirementCountText->gameObject().SetActive(false);
    if (_requirementCompletedTick) {
        // Set to 0 before the tick is activated, so it never shows at full size ahead of its
        // tween.
        _requirementCompletedTick->transform().SetLocalScale(Vec3(0.0f));
        _requirementCompletedTick->SetActive(true);
        engine().tweens.Scale(_requirementCompletedTick->transform(), Vec3(1.0f), 0.25f).SetEase(engine::Ease::Linear);
    }
    // Comes last, when the count already reads 0 and the tick has replaced the number.
    _requirementController->OnRequirementCompleted(this);
}

}  // namespace game
