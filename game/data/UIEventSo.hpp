// UIEventSo.hpp -- the UI channel: the scene transition, the two result-screen buttons, and the
// colour of the full-screen wipe.
#pragma once

#include "engine/core/Math.hpp"
#include "game/data/ChannelEvent.hpp"

namespace game {

class UIEventSo {
public:
    ChannelEvent<> OnTransitionStarted;
    ChannelEvent<> OnTransitionEnded;
    engine::Color transitionColor;  // set in the asset
    ChannelEvent<> OnNextLevelButtonClicked;
    ChannelEvent<> OnRestartLevelButtonClicked;

    void InvokeOnTransitionStarted() const { OnTransitionStarted.Invoke(); }
    void InvokeOnTransitionEnded() const { OnTransitionEnded.Invoke(); }
    void InvokeOnNextLevelButtonClicked() const { OnNextLevelButtonClicked.Invoke(); }
    void InvokeOnRestartLevelButtonClicked() const { OnRestartLevelButtonClicked.Invoke(); }
};

}  // namespace game
