// HapticsBackend.hpp -- what actually buzzes: the browser's vibration call on the web, a
// recorder elsewhere.
#pragma once

#include "engine/haptics/HapticPreset.hpp"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
