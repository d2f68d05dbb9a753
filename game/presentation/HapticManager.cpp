// HapticManager.cpp -- single instance and the haptic switch.
#include "game/presentation/HapticManager.hpp"

#include "engine/core/Engine.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/flow/SingleInstance.hpp"

namespace game {

// Passes haptic presets on to the engine and keeps the engine's haptic switch equal to the saved
// preference: Awake applies the saved value, and a toggle writes both sides.
engine::Ref<HapticManager> HapticManager::Instance;

void HapticManager::Awake() {
    if (!RegisterSingleInstance(Instance, *this)) return;
    UpdateHapticStatus();
}

void HapticManager::UpdateHapticStatus() { engine().haptics.SetEnabled(PlayerPrefsManager::GetHapticStatus(engine().prefs)); }

void HapticManager::PlayHaptic(engine::HapticPreset haptic) { engine().haptics.Play(haptic); }

bool HapticManager::ToggleHapticStatus() {
    // The new value is worked out from the saved preference, not from the engine's switch, so both
    // hold the same value after a toggle.
    const bool on = !PlayerPrefsManager::GetHapticStatus(engine().prefs);
    PlayerPrefsManager::SetHapticStatus(engine().prefs, on);
    engine().haptics.SetEnabled(on);
    return on;
}

void PlayHaptic(engine::HapticPreset haptic) {
    if (HapticManager* h = HapticManager::Instance.get()) h->PlayHaptic(haptic);
}

}  // namespace game
