// SlotControllerTutorial.cpp -- the tray's side of the first-level tutorial: which slots the
// overlay's hand starts from, the third slot for step one and the second for step two.
#include "engine/core/Engine.hpp"
#include "game/data/TutorialEventSo.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

void SlotController::TutorialEventSo_OnDragDropTutorialRequest() {
    if (_slotList.size() < 3) {
        engine().log.Error("SlotController: the tutorial needs three tray slots");
        return;
    }
    tutorialEventSo->InvokeDragDropTutorialSlotResponse(&_slotList[2]->transform(), &_slotList[1]->transform());
}

}  // namespace game
