// DragDropTutorial.hpp -- the first-level overlay that teaches drag and drop: a hand that
// presses on a tray slot and drags to a board cell, and a caption, in two steps.
//
// It never touches the board or the tray. It asks for its targets on the tutorial channel,
// starts step one once both the tray and the board have answered, and follows the step
// events the board raises. Once completed (saved under "DragDropTutorial") it removes itself
// at start-up.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LevelEventSo;
class TutorialEventSo;

class DragDropTutorial : public engine::Component {
public:
    // Set in the scene.
    LevelEventSo* levelEventSo = nullptr;
    engine::RectTransform* handCursor = nullptr;  // placed at screen points
    TutorialEventSo* tutorialEventSo = nullptr;
    engine::CanvasGroup* txtCanvasGroup = nullptr;
    engine::Text* tutorialTxt = nullptr;

    void Start() override;
    void OnDestroy() override;

    // The hand's four targets as screen points, fixed when the answers arrive.
    engine::Vec3 TargetSlotPos1ScreenPoint() const { return _targetSlotPos1ScreenPoint; }
    engine::Vec3 TargetSlotPos2ScreenPoint() const { return _targetSlotPos2ScreenPoint; }
    engine::Vec3 TargetGridPos1ScreenPoint() const { return _targetGridPos1ScreenPoint; }
    engine::Vec3 TargetGridPos2ScreenPoint() const { return _targetGridPos2ScreenPoint; }

private:
    bool IsTutorialCompleted() const;
    void SetTutorialCompleted(bool completed);

    void LevelEventSo_OnLevelStarted();
    void TutorialEventSo_OnDragDropTutorialSlotResponse(engine::Transform* targetSlotTransform1, engine::Transform* targetSlotTransform2);
    void TutorialEventSo_OnDragDropTutorialGridResponse(engine::Transform* targetGridTransform1, engine::Transform* targetGridTransform2);
    void TutorialEventSo_OnDragDropTutorialStepOneStarted();
    void TutorialEventSo_OnDragDropTutorialStepOneCompleted();
    void TutorialEventSo_OnDragDropTutorialStepTwoStarted();
    void TutorialEventSo_OnDragDropTutorialStepTwoCompleted();

    engine::Task<void> RequestTutorialAsync();
    // Starts step one a little after the last answer, once.
    engine::Task<void> StartStepOneAsync();
    bool CheckAllResponseCompleted() const;
    engine::Vec3 ToScreenPoint(const engine::Transform* target) const;

    void SetTutorialTxt(std::string txt);
    // One press-drag-return cycle of the hand, from firstPos to targetPos and back.
    engine::Sequence HandDragSequence(engine::Vec3 firstPos, engine::Vec3 targetPos, float scaleFactor);
    // The step's hand loop: the cycle over and over, each after a short rest on the slot.
    void LoopHandDrag(engine::Vec3 firstPos, engine::Vec3 targetPos);

    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Transform* _targetSlotTransform1 = nullptr;
    engine::Transform* _targetSlotTransform2 = nullptr;
    engine::Transform* _targetGridTransform1 = nullptr;
    engine::Transform* _targetGridTransform2 = nullptr;
    engine::Vec3 _targetSlotPos1ScreenPoint{0.0f};
    engine::Vec3 _targetSlotPos2ScreenPoint{0.0f};
    engine::Vec3 _targetGridPos1ScreenPoint{0.0f};
    engine::Vec3 _targetGridPos2ScreenPoint{0.0f};
    // Progress markers; only _stepOneStarted guards anything: step one starts once.
    bool _stepOne = false;
    bool _stepTwo = false;
    bool _stepOneStarted = false;
    bool _stepTwoStarted = false;
    const engine::Camera* _camera = nullptr;
    engine::Sequence _handDragSequence;
};

}  // namespace game
