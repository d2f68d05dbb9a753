// DragDropTutorial.cpp -- the overlay's hand-shakes, captions and hand animation.
#include "game/tutorial/DragDropTutorial.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/data/TutorialEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"

namespace game {

using engine::Ease;
using engine::Vec3;

namespace {
// Step captions.
constexpr const char* kStepOneText = "Place the hat";
constexpr const char* kStepTwoText = "Now place the other hat";
constexpr const char* kEndText = "Reach the goal to complete the level";
// The hand presses to this fraction of its size while it drags.
constexpr float kPressScale = 0.8f;
// Rest on the slot before each cycle of the hand.
constexpr float kHandRest = 0.1f;
}  // namespace

// Reads the saved flag afresh on each call, so a completion stored while this overlay is still
// alive is seen by the next check.
bool DragDropTutorial::IsTutorialCompleted() const { return PlayerPrefsManager::GetDragDropTutorialStatus(engine().prefs); }

void DragDropTutorial::SetTutorialCompleted(bool completed) {
    PlayerPrefsManager::SetDragDropTutorialStatus(engine().prefs, completed);
}

// An overlay whose tutorial is already saved as completed destroys its object here and returns
// before subscribing, so it takes no part in the hand-shake.
void DragDropTutorial::Start() {
    if (IsTutorialCompleted()) {
        scene().Destroy(gameObject());
        return;
    }
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Hidden until step one fades it in. The canvas group is optional: without one the overlay
    // skips its fades.
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
    // Looked up once and kept for every later conversion to screen points.
    _camera = engine::Camera::main(engine());

    // Slot and grid answers may come in either order. The step-started events are raised by this
    // class and also heard by it, so each step's presentation runs from its event.
    tutorialEventSo->OnDragDropTutorialSlotResponse.Subscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialSlotResponse);
    tutorialEventSo->OnDragDropTutorialGridResponse.Subscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialGridResponse);
    tutorialEventSo->OnDragDropTutorialStepOneStarted.Subscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepOneStarted);
    tutorialEventSo->OnDragDropTutorialStepOneCompleted.Subscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepOneCompleted);
    tutorialEventSo->OnDragDropTutorialStepTwoStarted.Subscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepTwoStarted);
    tutorialEventSo->OnDragDropTutorialStepTwoCompleted.Subscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepTwoCompleted);
    levelEventSo->OnLevelStarted.Subscribe(this, &DragDropTutorial::LevelEventSo_OnLevelStarted);
}

// Mirrors the seven subscriptions made in Start. A subscription added there needs its counterpart
// here, or the channel would keep a handler of a destroyed object.
void DragDropTutorial::OnDestroy() {
    // Unsubscribing what a completed overlay never subscribed changes nothing.
    tutorialEventSo->OnDragDropTutorialSlotResponse.Unsubscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialSlotResponse);
    tutorialEventSo->OnDragDropTutorialGridResponse.Unsubscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialGridResponse);
    tutorialEventSo->OnDragDropTutorialStepOneStarted.Unsubscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepOneStarted);
    tutorialEventSo->OnDragDropTutorialStepOneCompleted.Unsubscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepOneCompleted);
    tutorialEventSo->OnDragDropTutorialStepTwoStarted.Unsubscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepTwoStarted);
    tutorialEventSo->OnDragDropTutorialStepTwoCompleted.Unsubscribe(this, &DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepTwoCompleted);
    levelEventSo->OnLevelStarted.Unsubscribe(this, &DragDropTutorial::LevelEventSo_OnLevelStarted);
}

// --- hand-shakes ---------------------------------------------------------------------------

void DragDropTutorial::LevelEventSo_OnLevelStarted() { StartRoutine(RequestTutorialAsync()); }

engine::Task<void> DragDropTutorial::RequestTutorialAsync() {
    // Checked again because completion is saved while the overlay is still fading out, and a level
    // can start in that time.
    if (IsTutorialCompleted()) co_return;
    // Lets the level's own start-up settle before the board and tray are asked.
    co_await DelayFrame(5);
    // The tray replies with its third and second slots, in that order: the first is the hand's
    // start in step one, the other in step two.
    tutorialEventSo->InvokeDragDropTutorialRequest();
}

void DragDropTutorial::TutorialEventSo_OnDragDropTutorialSlotResponse(engine::Transform* targetSlotTransform1,
                                                                      engine::Transform* targetSlotTransform2) {
    _targetSlotTransform1 = targetSlotTransform1;
    _targetSlotTransform2 = targetSlotTransform2;
    // Converted once, on arrival. The hand works from these points, so a slot that moves
    // afterwards is not followed until another answer comes.
    _targetSlotPos1ScreenPoint = ToScreenPoint(targetSlotTransform1);
    _targetSlotPos2ScreenPoint = ToScreenPoint(targetSlotTransform2);
    // Both response handlers make this check, so whichever answer completes the set of four
    // targets starts step one. An answer holding a null target leaves the set incomplete.
    if (CheckAllResponseCompleted()) StartRoutine(StartStepOneAsync());
}

void DragDropTutorial::TutorialEventSo_OnDragDropTutorialGridResponse(engine::Transform* targetGridTransform1,
                                                                      engine::Transform* targetGridTransform2) {
    _targetGridTransform1 = targetGridTransform1;
    _targetGridTransform2 = targetGridTransform2;
    _targetGridPos1ScreenPoint = ToScreenPoint(targetGridTransform1);
    _targetGridPos2ScreenPoint = ToScreenPoint(targetGridTransform2);
    if (CheckAllResponseCompleted()) StartRoutine(StartStepOneAsync());
}

engine::Task<void> DragDropTutorial::StartStepOneAsync() {
    // Repeated answers can leave several of these routines waiting at once, which is why the flag
    // is tested after the delay and not before it.
    co_await DelayFrame(2);
    // A later answer only refreshes the targets: step one starts once.
    if (_stepOneStarted) co_return;
    // This overlay's own handler answers the event with the fade-in, the first caption and the
    // hand loop.
    tutorialEventSo->InvokeDragDropTutorialStepOneStarted();
    _stepOneStarted = true;
}

bool DragDropTutorial::CheckAllResponseCompleted() const {
    // Tests the transforms and not the screen points, since a zero vector is also what a failed
    // conversion returns.
    return _targetSlotTransform1 && _targetSlotTransform2 && _targetGridTransform1 && _targetGridTransform2;
}

// Gives the zero vector for a null target, silently, and for a missing camera, with an error
// logged. Callers store the result either way.
Vec3 DragDropTutorial::ToScreenPoint(const engine::Transform* target) const {
    if (!target) return Vec3(0.0f);
    if (!_camera) {
        engine().log.Error("DragDropTutorial: no main camera to place the hand with");
        return Vec3(0.0f);
    }
    return _camera->WorldToScreenPoint(target->position());
}

// --- steps ---------------------------------------------------------------------------------

void DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepOneStarted() {
    _stepOne = true;
    if (_canvasGroup) engine().tweens.Fade(*_canvasGroup, 1.0f, 0.25f).SetEase(Ease::Linear);
    SetTutorialTxt(kStepOneText);
    // Uses the points as they stand now. The loop keeps its own copies, so an answer that comes
    // later does not redirect it.
    LoopHandDrag(_targetSlotPos1ScreenPoint, _targetGridPos1ScreenPoint);
}

void DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepOneCompleted() {
    _stepOne = false;
    _stepTwo = true;
    _stepTwoStarted = true;
    // Step two has no hand-shake of its own: its targets came with the same answers as step one's,
    // so it can begin at once.
    tutorialEventSo->InvokeOnDragDropTutorialStepTwoStarted();
}

void DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepTwoStarted() {
    _stepTwo = true;
    // Stops step one's loop before the new one places the hand, otherwise two sets of tweens would
    // pull the same cursor towards different targets.
    engine().tweens.KillTweensOf(*handCursor);
    SetTutorialTxt(kStepTwoText);
    LoopHandDrag(_targetSlotPos2ScreenPoint, _targetGridPos2ScreenPoint);
}

void DragDropTutorial::TutorialEventSo_OnDragDropTutorialStepTwoCompleted() {
    // Saved before the fade: leaving the game now does not bring the tutorial back.
    SetTutorialCompleted(true);
    // The loop repeats without end and also drives the hand's scale, so it has to stop before the
    // hand can shrink to nothing.
    _handDragSequence.Kill();
    engine::TweenManager& tweens = engine().tweens;
    tweens.Scale(*handCursor, Vec3(0.0f), 0.15f).SetEase(Ease::InBack);
    SetTutorialTxt(kEndText);
    // With no canvas group there is no fade whose end could trigger the removal, so the object
    // goes at once.
    if (!_canvasGroup) {
        scene().Destroy(gameObject());
        return;
    }
    // The delay leaves time to read the last caption: its swap takes 0.3 s, the fade begins at 1.5
    // s and the object is destroyed at about 1.75 s.
    tweens.Fade(*_canvasGroup, 0.0f, 0.25f).SetEase(Ease::Linear).SetDelay(1.5f).OnComplete([this] { scene().Destroy(gameObject()); });
}

// --- presentation --------------------------------------------------------------------------

void DragDropTutorial::SetTutorialTxt(std::string txt) {
    engine::TweenManager& tweens = engine().tweens;
    // The text changes only when the old caption is fully faded out, so the swap is never seen.
    // The string is moved into the callback because it must outlive this call. Out and in take
    // 0.15 s each.
    tweens.Fade(*txtCanvasGroup, 0.0f, 0.15f).SetEase(Ease::Linear).OnComplete([this, txt = std::move(txt)] {
        tutorialTxt->text = txt;
        engine().tweens.Fade(*txtCanvasGroup, 1.0f, 0.15f).SetEase(Ease::Linear);
    });
}

// One cycle lasts 1.25 s: the press ends at 0.1 s, the drag at 1.0 s, the release at 1.2 s and the
// return at 1.25 s.
engine::Sequence DragDropTutorial::HandDragSequence(Vec3 firstPos, Vec3 targetPos, float scaleFactor) {
    engine::TweenManager& tweens = engine().tweens;
    handCursor->SetPosition(firstPos);
    engine::Sequence sequence = tweens.CreateSequence();
    // Press and drag together, then let go while the hand goes back.
    sequence.Insert(0.0f, tweens.Scale(*handCursor, Vec3(1.0f) * scaleFactor, 0.1f).SetEase(Ease::Linear));
    sequence.Insert(0.0f, tweens.Move(*handCursor, targetPos, 1.0f).SetEase(Ease::Linear));
    // Append places the release after the longest tween so far, the 1.0 s drag, and the Join below
    // starts the return at that same moment.
    sequence.Append(tweens.Scale(*handCursor, Vec3(1.0f), 0.2f).SetEase(Ease::Linear));
    sequence.Join(tweens.Move(*handCursor, firstPos, 0.25f).SetEase(Ease::Linear));
    // Only one hand sequence is held at a time. The previous one is killed before its handle is
    // overwritten, since nothing could stop it afterwards.
    _handDragSequence.Kill();
    _handDragSequence = sequence;
    return sequence;
}

// A loop count of -1 repeats until killed. With the rest in front, a full round takes 0.1 + 1.25 =
// 1.35 s.
void DragDropTutorial::LoopHandDrag(Vec3 firstPos, Vec3 targetPos) {
    HandDragSequence(firstPos, targetPos, kPressScale).SetLoops(-1, engine::LoopType::Restart).PrependInterval(kHandRest);
}

}  // namespace game
