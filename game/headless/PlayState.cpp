// PlayState.cpp -- input and rest, read from the live scene.
#include "game/headless/PlayState.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "game/board/GridController.hpp"
#include "game/content/GameContent.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/input/DragHandler.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

bool InputOpen(const engine::Engine& engine) {
    const DragHandler* drag = engine.scenes.activeScene() ? engine.scene().FindObjectOfType<DragHandler>() : nullptr;
    return drag && drag->CanClick();
}

bool BoardAtRest(const engine::Engine& engine) {
    if (!engine.scenes.activeScene()) return false;
    const GridController* board = engine.scene().FindObjectOfType<GridController>();
    if (!board || board->IsResolving()) return false;
    const GameContent* content = GameContent::Find(engine.assets);
    if (content && !content->hatEventSo.placingHatGroups.empty()) return false;
    if (const SlotController* tray = engine.scene().FindObjectOfType<SlotController>())
        for (const SingleSlot* slot : tray->_slotList)
            if (const HatGroup* g = slot->ActiveHatGroup(); g && (g->IsLocked() || g->HatAnimSeq().IsActive())) return false;
    return true;
}

}  // namespace game
