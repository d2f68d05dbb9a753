// SceneTransitionManager.hpp -- the full-screen wipe that hides every scene change: it slides
// out to the right when a scene starts (announcing start and end on the UI channel) and slides
// in from the left before the game manager reloads the scene.
//
// One instance per scene, reached through Instance. Its object stays at scale zero, invisible,
// until its first wipe begins.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UIEventSo;

class SceneTransitionManager : public engine::Component {
public:
    static engine::Ref<SceneTransitionManager> Instance;

    // Set in the scene.
    engine::Image* transitionImage = nullptr;
    engine::RectTransform* transitionPanel = nullptr;  // moved along its local x, canvas units
    UIEventSo* uiEventSo = nullptr;

    static constexpr float kDuration = 1.5f;
    static constexpr float kOffScreenX = 3000.0f;

    void Awake() override;
    void Start() override;

    // One wipe in the direction TransitionData::isTransitionIn gives (flipped before it starts);
    // ends when the panel has arrived. With invokeTransitionEvents the wipe raises
    // OnTransitionStarted as it begins and OnTransitionEnded as it ends.
    engine::Task<void> TransitionAsync(bool invokeTransitionEvents);

private:
    engine::Task<void> TransitionIn(bool invokeTransitionEvents);
    engine::Task<void> TransitionOut(bool invokeTransitionEvents);
    engine::Sequence TransitionSequence(engine::Vec3 startPos, engine::Vec3 endPos, bool invokeTransitionEvents);
};

}  // namespace game
