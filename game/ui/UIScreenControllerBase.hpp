// UIScreenControllerBase.hpp -- a result screen: hidden until opened, opened by a fade, a
// bouncing title and a growing button; while a finger is held on it, it fades out so the
// board behind can be seen, and it fades back in when the finger is lifted.
//
// A screen takes one click of its button: the click starts the scene reload, and a second one
// before the reload would start another reload and another wipe.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class UIEventSo;

class UIScreenControllerBase : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // Set in the scene.
    engine::Button* button = nullptr;
    engine::RectTransform* txtTargetTransform = nullptr;  // only its anchored position is read
    engine::RectTransform* txtRectTransform = nullptr;
    engine::RectTransform* buttonRectTransform = nullptr;
    UIEventSo* uiEventSo = nullptr;

    static constexpr float kOpenFadeDuration = 0.35f;
    static constexpr float kTitleDuration = 1.0f;
    static constexpr float kButtonDuration = 0.25f;
    static constexpr float kReleaseFadeDuration = 0.3f;
    static constexpr float kHoldFadeSpeed = 3.0f;  // opacity lost per second of holding

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fade in, then the title to its place, then the button up to full size.
    void OpenScreen();
    // Fades out and hides the screen again. A scene may bind it to a control.
    void CloseScreen();

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    float PointerDownDuration() const { return _pointerDownDuration; }
    bool IsPressing() const { return _isPressing; }

protected:
    virtual void SubscribeButtonEvent() = 0;
    virtual void UnSubscribeButtonEvent() = 0;

    // For the click handlers: true for the first click of this screen only.
    bool TakeClick();

private:
    void MoveTitleIn();
    void ScaleButtonIn();

    engine::CanvasGroup* _canvasGroup = nullptr;
    float _pointerDownDuration = 0.0f;
    bool _isPressing = false;
    bool _isClicked = false;
    engine::Tween _openingFade;
};

}  // namespace game
