// TutorialEventSo.hpp -- the tutorial channel: the hand-shakes of the first-level drag-and-drop
// tutorial between the overlay, the tray and the board.
#pragma once

#include "game/data/ChannelEvent.hpp"

namespace engine {
// Carries the tutorial's steps as events and keeps no record of progress: an Invoke method passes
// its arguments straight to the matching event. The order of the steps is therefore up to the code
// that raises them.
class Transform;
}

namespace game {

class TutorialEventSo {
public:
    ChannelEvent<> OnDragDropTutorialRequest;
    // The transforms travel as raw pointers that the channel neither owns nor checks.
    ChannelEvent<engine::Transform*, engine::Transform*> OnDragDropTutorialSlotResponse;
    ChannelEvent<engine::Transform*, engine::Transform*> OnDragDropTutorialGridResponse;
    ChannelEvent<> OnDragDropTutorialStepOneStarted;
    ChannelEvent<> OnDragDropTutorialStepOneCompleted;
    ChannelEvent<> OnDragDropTutorialStepTwoStarted;
    // RequirementController listens to this one, from its Start until its OnDestroy.
    ChannelEvent<> OnDragDropTutorialStepTwoCompleted;
    ChannelEvent<> OnDragDropTutorialEnded;

    // The raises are const, so a holder of a const channel can still announce a step.
    void InvokeDragDropTutorialRequest() const { OnDragDropTutorialRequest.Invoke(); }
    void InvokeDragDropTutorialSlotResponse(engine::Transform* targetSlotTransform1, engine::Transform* targetSlotTransform2) const {
        OnDragDropTutorialSlotResponse.Invoke(targetSlotTransform1, targetSlotTransform2);
    }
    // The pair is passed on in the order given, so first and second mean the same to raiser and
    // listener.
    void InvokeDragDropTutorialGridResponse(engine::Transform* targetGridTransform1, engine::Transform* targetGridTransform2) const {
        OnDragDropTutorialGridResponse.Invoke(targetGridTransform1, targetGridTransform2);
    }
    void InvokeDragDropTutorialStepOneStarted() const { OnDragDropTutorialStepOneStarted.Invoke(); }
    void InvokeDragDropTutorialStepOneCompleted() const { OnDragDropTutorialStepOneCompleted.Invoke(); }
    void InvokeOnDragDropTutorialStepTwoStarted() const { OnDragDropTutorialStepTwoStarted.Invoke(); }
    void InvokeDragDropTutorialStepTwoCompleted() const { OnDragDropTutorialStepTwoCompleted.Invoke(); }
    void InvokeDragDropTutorialEnded() const { OnDragDropTutorialEnded.Invoke(); }
};

}  // namespace game
