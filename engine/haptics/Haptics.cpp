// Haptics.cpp -- the facade over the haptics backend.
#include "engine/haptics/Haptics.hpp"

#include <cassert>

#include "engine/haptics/RecordingHapticsBackend.hpp"

namespace engine {

// Forwards pulses to the one backend it owns, which is a recorder from construction on, so Play
// can use it without a null check.
Haptics::Haptics() : _backend(std::make_unique<RecordingHapticsBackend>()) {}

Haptics::~Haptics() = default;

void Haptics::Play(HapticPreset preset) {
    if (_enabled) _backend->Play(preset);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    assert(backend && "Haptics::SetBackend: a backend is required");
    // With NDEBUG the assert is gone, and a null argument then installs a fresh recorder.
    _backend = backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>();
}

RecordingHapticsBackend* Haptics::recording() const { return dynamic_cast<RecordingHapticsBackend*>(_backend.get()); }

}  // namespace engine
