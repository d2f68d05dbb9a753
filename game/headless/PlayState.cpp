// PlayState.cpp -- rest, read from the live board, tray and placements.
#include "game/headless/PlayState.hpp"

#include "game/board/GridController.hpp"
#include "game/content/GameContent.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

bool BoardAtRest(const GridController* board, const SlotController* tray, const GameContent& content) {
    // The board is tested for null first, as the calls after it rely on it.
    if (!board || board->IsResolving()) return false;
    if (!content.hatEventSo.placingHatGroups.empty()) return false;
    // A missing tray does not hold up the rest, and neither does an empty slot; a group counts as
    // busy when it is locked or its animation sequence is active.
    if (tray)
        for (const SingleSlot* slot : tray->_slotList)
            if (const HatGroup* g = slot->ActiveHatGroup(); g && (g->IsLocked() || g->HatAnimSeq().IsActive())) return false;
    return true;
}

}  // namespace game
