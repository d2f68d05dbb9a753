// UIScreenControllerBase.cpp -- a result screen's opening, hold-to-look-through and release.
#include "game/ui/UIScreenControllerBase.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

using engine::Vec3;

// Drives a result screen through its canvas group's alpha and its own scale, both zero after
// Start. Opening restores the scale and begins a chain in which the end of one tween starts the
// next: fade, title, button. While a pointer is held, Update writes the alpha directly; on release
// a tween takes it over again. Start has to run first, since it fetches the canvas group that the
// other steps dereference.
void UIScreenControllerBase::Start() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    _canvasGroup->SetAlpha(0.0f);
    transform().SetLocalScale(Vec3(0.0f));
    SubscribeButtonEvent();
}

void UIScreenControllerBase::OnDestroy() { UnSubscribeButtonEvent(); }

void UIScreenControllerBase::Update() {
    if (!_isPressing) return;
    // Holds opacity lost, from 0 to 1, not seconds: at a speed of 3, holding for 0.2 s gives 0.6
    // and so alpha 0.4, and from a third of a second on the clamp keeps alpha at 0.
    _pointerDownDuration = std::clamp(_pointerDownDuration + engine().time.deltaTime * kHoldFadeSpeed, 0.0f, 1.0f);
    _canvasGroup->SetAlpha(1.0f - _pointerDownDuration);
}

void UIScreenControllerBase::OpenScreen() {
    _canvasGroup->SetAlpha(0.0f);
    transform().SetLocalScale(Vec3(1.0f));
    _openingFade = engine().tweens.Fade(*_canvasGroup, 1.0f, kOpenFadeDuration).OnComplete([this] { MoveTitleIn(); });
}

void UIScreenControllerBase::MoveTitleIn() {
    const engine::Vec2 target = txtTargetTransform->anchoredPosition();
    engine().tweens.AnchorPos(*txtRectTransform, target, kTitleDuration).SetEase(engine::Ease::OutBounce).OnComplete([this] {
        ScaleButtonIn();
    });
}

void UIScreenControllerBase::ScaleButtonIn() {
    engine().tweens.Scale(*buttonRectTransform, Vec3(1.0f), kButtonDuration).SetEase(engine::Ease::Linear);
}

void UIScreenControllerBase::CloseScreen() {
    // The scale drops to zero only when the fade ends; done sooner, it would hide the fade.
    engine().tweens.Fade(*_canvasGroup, 0.0f, kOpenFadeDuration).OnComplete([this] { transform().SetLocalScale(Vec3(0.0f)); });
}

void UIScreenControllerBase::OnPointerDown(const engine::PointerEventData&) { _isPressing = true; }

void UIScreenControllerBase::OnPointerUp(const engine::PointerEventData&) {
    _isPressing = false;
    _pointerDownDuration = 0.0f;
    // Killing the alpha tweens also cuts short an opening fade, whose end would have brought
    // the title and the button in: without them the player could not go on, so they start now.
    const bool openingCut = _openingFade.IsActive();
    // The opening fade must be looked up before this call ends it.
    engine().tweens.KillTweensOf(*_canvasGroup);
    engine().tweens.Fade(*_canvasGroup, 1.0f, kReleaseFadeDuration).SetEase(engine::Ease::Linear);
    if (openingCut) MoveTitleIn();
}

// Nothing resets the flag, so later calls return false for as long as this object lives.
bool UIScreenControllerBase::TakeClick() {
    if (_isClicked) return false;
    _isClicked = true;
    return true;
}

}  // namespace game
