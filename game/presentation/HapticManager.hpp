// HapticManager.hpp -- plays haptic presets and applies the saved haptic switch.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/haptics/HapticPreset.hpp"

namespace game {

class HapticManager : public engine::Component {
public:
    static engine::Ref<HapticManager> Instance;

    void Awake() override;

    void PlayHaptic(engine::HapticPreset haptic);
    // Flips the saved switch and the haptics switch; returns the new value (true = on).
    bool ToggleHapticStatus();

private:
    void UpdateHapticStatus();
};

// Plays a preset through the live instance; nothing when the scene has none (tools, tests).
void PlayHaptic(engine::HapticPreset haptic);

}  // namespace game
