// SingleSlot.hpp -- one tray slot: holds at most one hat group, lifts it into the hand when a
// drag begins and takes it back when it is let go over no free cell.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class HatGroup;

class SingleSlot : public engine::Component {
public:
    // Euler degrees, each in [0, 360), given to a group lifted out of this slot.
    engine::Vec3 hatGroupRot{0.0f};

    bool IsEmpty() const { return _activeHatGroup == nullptr; }
    HatGroup* ActiveHatGroup() const { return _activeHatGroup; }

    // Both start a routine and return at once.
    void OnHatGroupClick(HatGroup* hatGroup, engine::Vec3 newPos);
    void OnHatGroupRelease(HatGroup* hatGroup);

    void GiveHatGroup(HatGroup* hatGroup);
    void SetActiveHatGroup(HatGroup* hatGroup) { _activeHatGroup = hatGroup; }

private:
    engine::Task<void> HatGroupClickAsync(HatGroup* hatGroup, engine::Vec3 newPos);
    engine::Task<void> HatGroupReleaseAsync(HatGroup* hatGroup);

    HatGroup* _activeHatGroup = nullptr;
};

}  // namespace game
