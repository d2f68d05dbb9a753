// Haptics.hpp -- the engine's haptics service: impact presets and the global switch, over a
// swappable backend (a recorder by default).
#pragma once

#include <memory>

#include "engine/haptics/HapticPreset.hpp"
#include "engine/haptics/HapticsBackend.hpp"

namespace engine {

class RecordingHapticsBackend;

class Haptics {
public:
    Haptics();
    ~Haptics();

    // Switched off, Play does nothing at all.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }

    void Play(HapticPreset preset);

    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& backend() const { return *_backend; }
    // The backend if it is a recorder, else null.
    RecordingHapticsBackend* recording() const;

private:
    std::unique_ptr<HapticsBackend> _backend;
    bool _enabled = true;
};

}  // namespace engine
