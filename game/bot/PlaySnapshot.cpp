// PlaySnapshot.cpp -- taking a still game and putting it back.
#include "game/bot/PlaySnapshot.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

// Records a resting game as pointers and plain values, and later writes them back onto the same
// live objects. Take and Restore both begin with Still, because a waiting routine or a playing
// tween is not recorded and would go on changing the board. Restore first matches the scene
// against the recorded objects, then writes the clock, generator and placements, and last the
// game's own fields. The snapshot owns none of these objects, so it is usable only while they
// live.
bool PlaySnapshot::Still(const engine::Engine& engine) {
    return engine.scenes.activeScene() && engine.scheduler.Idle() && engine.tweens.ActiveCount() == 0;
}

std::optional<PlaySnapshot> PlaySnapshot::Take(engine::Engine& engine) {
    if (!Still(engine)) return std::nullopt;
    const engine::Scene& scene = engine.scene();
    PlaySnapshot s;
    s._board = scene.FindObjectOfType<GridController>();
    s._tray = scene.FindObjectOfType<SlotController>();
    s._pools = scene.FindObjectOfType<ObjectPoolingManager>();
    s._goals = scene.FindObjectOfType<RequirementController>();
    if (!s._board || !s._tray || !s._pools || !s._goals) return std::nullopt;
    const GridController& board = *s._board;
    // Still looks only at the scene, scheduler and tweens, so the board's own flags are asked as
    // well. They are not recorded and Restore does not reset them: a caller has to stop restoring
    // once a try has ended the level.
    if (board.IsResolving() || board._isLevelCompleted || board._isLevelFailed) return std::nullopt;

    s._time = engine.time;
    s._random = engine.random;
    for (engine::GameObject* object : scene.Objects()) {
        const engine::Transform& t = object->transform();
        s._objects.push_back({object, t.parent(), t.localPosition(), t.localRotation(), t.localScale(), object->activeSelf()});
    }
    for (SingleHat* hat : scene.FindObjectsOfType<SingleHat>(true)) s._hats.emplace_back(hat, hat->Level());
    for (HatGroup* g : scene.FindObjectsOfType<HatGroup>(true)) {
        // Vanishing hats have no place in a Group record, so one group that still holds some makes
        // the whole position untakeable.
        if (!g->_vanishingHats.empty()) return std::nullopt;
        s._groups.push_back({g, g->_currentSlot, g->_currentGrid, g->_currentPlaceable, g->_isLocked, g->_hatCountForMerge, g->_hatList});
    }
    for (SingleGrid* cell : board.AllGridsList())
        s._cells.push_back({cell, cell->_placedHatGroup, cell->_isLocked, cell->_isTransfering, cell->_transferCount});
    for (SingleSlot* slot : s._tray->_slotList) s._slots.emplace_back(slot, slot->ActiveHatGroup());
    s._checksWithoutProgress = board._checksWithoutProgress;
    s._waitingGroups = s._tray->_hatGroups;
    s._freeHats = s._pools->_hatPoolList;
    s._freeGroups = s._pools->_hatGroupPoolList;
    for (SingleRequirementSlot* goal : s._goals->_requirementSlots) s._goalSlots.push_back({goal, goal->_levelRequirement});
    s._metGoals = s._goals->_completedRequirementSlots;
    s._freeSprites = s._goals->_hatSprite2DPool;
    return s;
}

bool PlaySnapshot::Restore(engine::Engine& engine) const {
    if (!Still(engine) || engine.scene().FindObjectOfType<GridController>() != _board) return false;
    // Every object of the position must still be there, in the scene's order; objects made
    // since (a pool that grew) are left out of play.
    const std::vector<engine::GameObject*> objects = engine.scene().Objects();
    // One pass checks that the recorded objects appear in the same order, with newcomers allowed
    // between them. Recorded A, B, C against A, X, B, C ends with next at 3 and passes; against A,
    // C it stops at 1 and fails. Nothing has been written yet, so returning false leaves the game
    // untouched.
    std::size_t next = 0;
    for (engine::GameObject* object : objects)
        if (next < _objects.size() && _objects[next].object == object) ++next;
    if (next != _objects.size()) return false;

    engine.time = _time;
    engine.random = _random;
    next = 0;
    for (engine::GameObject* object : objects) {
        if (next < _objects.size() && _objects[next].object == object) {
            const Placement& p = _objects[next++];
            engine::Transform& t = object->transform();
            // The parent goes first, because the local position, rotation and scale set below are
            // relative to it.
            if (t.parent() != p.parent) t.SetParent(p.parent, false);
            t.SetLocalPosition(p.position);
            t.SetLocalRotation(p.rotation);
            t.SetLocalScale(p.scale);
            if (object->activeSelf() != p.active) object->SetActive(p.active);
        } else if (object->activeSelf()) {
            object->SetActive(false);
        }
    }

    for (const auto& [hat, level] : _hats)
        if (hat->Level() != level) hat->SetHat(level);
    // The fields of groups, cells and slots are written after the activity loop, so whatever
    // switching objects on or off did to them is overwritten.
    for (const Group& g : _groups) {
        HatGroup& group = *g.group;
        group._currentSlot = g.slot;
        group._currentGrid = g.grid;
        group._currentPlaceable = g.placeable;
        group._isLocked = g.locked;
        group._hatCountForMerge = g.hatCountForMerge;
        group._hatList = g.hats;
    }
    for (const Cell& c : _cells) {
        c.cell->_placedHatGroup = c.group;
        c.cell->_isLocked = c.locked;
        c.cell->_isTransfering = c.transfering;
        c.cell->_transferCount = c.transferCount;
    }
    for (const auto& [slot, group] : _slots) slot->SetActiveHatGroup(group);
    _board->_checksWithoutProgress = _checksWithoutProgress;
    // The lists are copied out rather than moved, so the same snapshot can be put back after each
    // further try.
    _tray->_hatGroups = _waitingGroups;
    _pools->_hatPoolList = _freeHats;
    _pools->_hatGroupPoolList = _freeGroups;
    for (const Goal& goal : _goalSlots) {
        // The requirement is assigned straight to the field, so the slot's text has to be
        // refreshed separately.
        goal.slot->_levelRequirement = goal.requirement;
        goal.slot->UpdateText();
    }
    _goals->_completedRequirementSlots = _metGoals;
    _goals->_hatSprite2DPool = _freeSprites;
    return true;
}

}  // namespace game
