// SingleSlot.cpp -- giving, lifting and taking back a group.
#include "game/tray/SingleSlot.hpp"

#include "engine/core/Engine.hpp"
#include "game/hats/HatGroup.hpp"

namespace game {

using engine::Vec3;

// Moves a hat group into the slot, up into the hand and back again. Giving a group links slot and
// group both ways and starts its growth; click and release each start a routine that first stops
// running tweens and then animates. Neither routine clears the active group, so the slot counts as
// occupied while its group is in the hand, until SetActiveHatGroup(nullptr) is called.
void SingleSlot::GiveHatGroup(HatGroup* hatGroup) {
    _activeHatGroup = hatGroup;
    hatGroup->SetCurrentSlot(this);
    engine::Transform& t = hatGroup->transform();
    t.SetParent(&transform(), true);
    // A group from the tray's waiting line has scale 0 and grows into the slot.
    (void)engine().tweens.Scale(t, Vec3(1.0f), 0.2f);
    t.SetLocalPosition(Vec3(0.0f));
    t.SetLocalEulerAngles(Vec3(0.0f));
}

void SingleSlot::OnHatGroupClick(HatGroup* hatGroup, Vec3 newPos) { StartRoutine(HatGroupClickAsync(hatGroup, newPos)); }

void SingleSlot::OnHatGroupRelease(HatGroup* hatGroup) { StartRoutine(HatGroupReleaseAsync(hatGroup)); }

engine::Task<void> SingleSlot::HatGroupClickAsync(HatGroup* hatGroup, Vec3 newPos) {
    engine::Transform& t = hatGroup->transform();
    // Has to come before the scale is set below, or a growth still running would overwrite it.
    engine().tweens.KillTweensOf(t, false);  // e.g. the growth into the slot
    t.SetParent(nullptr, true);
    t.SetLocalScale(Vec3(1.0f));
    co_await hatGroup->HatAnimAsync(newPos, nullptr, false, hatGroupRot, false);
}

engine::Task<void> SingleSlot::HatGroupReleaseAsync(HatGroup* hatGroup) {
    engine::Transform& t = hatGroup->transform();
    engine().tweens.KillTweensOf(t, false);
    // Stays locked until the hats have finished their way back, hence the unlock after the
    // co_await.
    hatGroup->SetLockStatus(true);
    // The hats are detached before the group itself is put back at the slot, so they can travel
    // there instead of jumping along with it.
    hatGroup->UnparentAllHats();
    t.SetParent(&transform(), true);
    t.SetLocalScale(Vec3(1.0f));
    t.SetLocalPosition(Vec3(0.0f));
    t.SetLocalEulerAngles(Vec3(0.0f));
    co_await hatGroup->HatAnimAsync(Vec3(0.0f), &transform(), true, std::nullopt, false);
    hatGroup->SetLockStatus(false);
}

}  // namespace game
