// VibrationHapticsBackend.cpp -- navigator.vibrate where the browser has it.
#include "engine/platform/web/VibrationHapticsBackend.hpp"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(void, milliner_vibrate, (int ms), {
    try {
        // Browsers refuse to vibrate before the player has first interacted with the page, so
        // earlier calls are dropped here; a browser lacking userActivation stays still too.
        if (navigator.vibrate && navigator.userActivation && navigator.userActivation.hasBeenActive) navigator.vibrate(ms);
    } catch (e) {
    }
});

}  // namespace

int VibrationHapticsBackend::DurationMs(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::SoftImpact: return 8;
        case HapticPreset::LightImpact: return 12;
        case HapticPreset::MediumImpact: return 20;
        case HapticPreset::RigidImpact: return 30;
    }
    // Reached only by a value outside the presets above; vibrating for 0 ms stops any buzz still
    // running.
    return 0;
}

// A new buzz replaces one still running, so quick impacts don't queue up.
void VibrationHapticsBackend::Play(HapticPreset preset) { milliner_vibrate(DurationMs(preset)); }

}  // namespace engine
