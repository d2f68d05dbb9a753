// HapticPreset.hpp -- the impact pulses a phone can play.
#pragma once

namespace engine {

enum class HapticPreset { SoftImpact, LightImpact, MediumImpact, RigidImpact };

inline const char* HapticPresetName(HapticPreset p) {
    switch (p) {
        case HapticPreset::SoftImpact: return "SoftImpact";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
    }
    return "?";
}

}  // namespace engine
