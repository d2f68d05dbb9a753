// EventRecorder.cpp -- one tap on every event of the channels.
#include "game/headless/EventRecorder.hpp"

#include <algorithm>

#include "game/content/GameContent.hpp"

namespace game {

namespace {
// Subscribes or unsubscribes `owner` to `event`, noting `name` on every raise.
template <class... Args>
void Tap(bool on, EventRecorder* owner, std::vector<std::string>* out, ChannelEvent<Args...>& event, const char* name) {
    // The id is built from the event's address, so the call that unsubscribes arrives at the same
    // id as the one that subscribed.
    const HandlerId id = HandlerId::Tag(&event);
    if (!on) {
        event.Unsubscribe(owner, id);
        return;
    }
    // The callback holds bare pointers: the recorder must not move or be destroyed while attached,
    // and the name must be a string that outlives it, as the macro's literals do.
    event.Subscribe(owner, id, [out, name](Args...) { out->push_back(name); });
}

// One list serves both directions, so what Attach subscribes is what Detach removes. An event
// added to a channel is recorded only once it has a line here.
void TapAll(bool on, EventRecorder* self, std::vector<std::string>* out, GameContent& c) {
// The recorded name is the member's spelling in the code, and the functions that work out the
// result compare against it, so renaming an event changes what they see.
#define MILLINER_TAP(channel, event) Tap(on, self, out, c.channel.event, #event)
    MILLINER_TAP(levelEventSo, OnLevelGenerated);
    MILLINER_TAP(levelEventSo, OnLevelStarted);
    MILLINER_TAP(levelEventSo, OnLevelCompleted);
    MILLINER_TAP(levelEventSo, OnLevelFailed);
    MILLINER_TAP(hatEventSo, OnHatGroupPlaced);
    MILLINER_TAP(hatEventSo, OnHatGroupHatTransferCompleted);
    MILLINER_TAP(hatEventSo, OnHatGroupCheckingForMerge);
    MILLINER_TAP(hatEventSo, OnHatGroupMerged);
    MILLINER_TAP(hatEventSo, OnHatMergeRequestForRequirement);
    MILLINER_TAP(hatEventSo, OnHatGroupMergeResponseForRequirement);
    MILLINER_TAP(uiEventSo, OnTransitionStarted);
    MILLINER_TAP(uiEventSo, OnTransitionEnded);
    MILLINER_TAP(uiEventSo, OnNextLevelButtonClicked);
    MILLINER_TAP(uiEventSo, OnRestartLevelButtonClicked);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialRequest);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialSlotResponse);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialGridResponse);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialStepOneStarted);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialStepOneCompleted);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialStepTwoStarted);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialStepTwoCompleted);
    MILLINER_TAP(tutorialEventSo, OnDragDropTutorialEnded);
#undef MILLINER_TAP
}
}  // namespace

void EventRecorder::Attach(GameContent& content) {
    // Without this, attaching twice would leave the subscriptions on the earlier content in place.
    // Events already noted are kept.
    Detach();
    _content = &content;
    TapAll(true, this, &_events, content);
}

// The content must still exist here, since its channels are reached through it. A second call does
// nothing.
void EventRecorder::Detach() {
    if (_content) TapAll(false, this, &_events, *_content);
    _content = nullptr;
}

bool EventRecorder::Saw(const std::string& name) const { return std::find(_events.begin(), _events.end(), name) != _events.end(); }

}  // namespace game
