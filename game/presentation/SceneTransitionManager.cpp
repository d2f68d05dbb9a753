// SceneTransitionManager.cpp -- registration, the two wipes and their events.
#include "game/presentation/SceneTransitionManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/UIEventSo.hpp"
#include "game/flow/SingleInstance.hpp"
#include "game/presentation/TransitionData.hpp"

namespace game {

using engine::Vec3;

engine::Ref<SceneTransitionManager> SceneTransitionManager::Instance;

void SceneTransitionManager::Awake() {
    if (!RegisterSingleInstance(Instance, *this)) return;
    transform().SetLocalScale(Vec3(0.0f));
    // Read once: the running scene keeps the colour it was created with.
    if (transitionImage && uiEventSo) transitionImage->color = uiEventSo->transitionColor;
}

void SceneTransitionManager::Start() {
    // A second manager is only destroyed at the end of the frame, after its Start: it must not
    // flip the direction or run a wipe of its own.
    if (Instance.get() != this) return;
    StartRoutine(TransitionAsync(true));
}

engine::Task<void> SceneTransitionManager::TransitionAsync(bool invokeTransitionEvents) {
    if (TransitionData::isTransitionIn) {
        TransitionData::isTransitionIn = false;
        co_await TransitionOut(invokeTransitionEvents);
    } else {
        TransitionData::isTransitionIn = true;
        co_await TransitionIn(invokeTransitionEvents);
    }
}

engine::Task<void> SceneTransitionManager::TransitionIn(bool invokeTransitionEvents) {
    const engine::Sequence wipe = TransitionSequence(Vec3(-kOffScreenX, 0.0f, 0.0f), Vec3(0.0f), invokeTransitionEvents);
    co_await wipe;
}

engine::Task<void> SceneTransitionManager::TransitionOut(bool invokeTransitionEvents) {
    const engine::Sequence wipe = TransitionSequence(Vec3(0.0f), Vec3(kOffScreenX, 0.0f, 0.0f), invokeTransitionEvents);
    co_await wipe;
}

engine::Sequence SceneTransitionManager::TransitionSequence(Vec3 startPos, Vec3 endPos, bool invokeTransitionEvents) {
    engine::TweenManager& tweens = engine().tweens;
    transitionPanel->SetLocalPosition(startPos);
    transform().SetLocalScale(Vec3(1.0f));
    engine::Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveX(*transitionPanel, endPos.x, kDuration).SetEase(engine::Ease::OutCubic));
    if (invokeTransitionEvents) {
        UIEventSo* channel = uiEventSo;
        seq.PrependCallback([channel] {
            if (channel && channel->OnTransitionStarted.Count() > 0) channel->InvokeOnTransitionStarted();
        });
        seq.AppendCallback([channel] {
            if (channel && channel->OnTransitionEnded.Count() > 0) channel->InvokeOnTransitionEnded();
        });
    }
    return seq;
}

}  // namespace game
