// RecordingHapticsBackend.hpp -- a haptics backend that writes down each pulse it was asked for.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/haptics/HapticsBackend.hpp"

namespace engine {

class RecordingHapticsBackend final : public HapticsBackend {
public:
    // The record's room is made once, so a frame with a pulse does not allocate.
    RecordingHapticsBackend() { _plays.reserve(capacity); }
    void Play(HapticPreset preset) override {
        if (capacity > 0 && _plays.size() >= capacity)
            _plays.erase(_plays.begin(), _plays.begin() + static_cast<long>(capacity / 2));
        _plays.push_back(preset);
    }
    const std::vector<HapticPreset>& plays() const { return _plays; }
    void Clear() { _plays.clear(); }

    // The oldest half is dropped past this many pulses, so a long headless run stays bounded.
    std::size_t capacity = 10000;

private:
    std::vector<HapticPreset> _plays;
};

}  // namespace engine
