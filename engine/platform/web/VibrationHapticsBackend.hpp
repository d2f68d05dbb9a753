// VibrationHapticsBackend.hpp -- the impact presets as the browser's vibration call: a short
// buzz per preset, longer for a harder impact. Browsers without it (iOS Safari, desktops) stay
// still; nothing fails.
#pragma once

#include "engine/haptics/HapticsBackend.hpp"

namespace engine {

class VibrationHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticPreset preset) override;
    // Milliseconds of buzz for a preset.
    static int DurationMs(HapticPreset preset);
};

}  // namespace engine
