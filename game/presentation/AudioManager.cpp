// AudioManager.cpp -- single instance, pitch ramp and the sound switch.
#include "game/presentation/AudioManager.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/flow/SingleInstance.hpp"

namespace game {

// The saved sound switch drives a pause of the whole audio engine, while individual sounds go
// through one null-checked play call. Pops also carry a pitch from one to the next, reset by a
// long enough gap.
engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::Awake() {
    if (!RegisterSingleInstance(Instance, *this)) return;
    UpdateAudioStatus();
}

void AudioManager::UpdateAudioStatus() { engine().audio.SetPaused(!PlayerPrefsManager::GetAudioStatus(engine().prefs)); }

void AudioManager::PlaySound(const AudioProperty& audioProperty) {
    if (audioProperty.clip && audioProperty.source) audioProperty.source->PlayOneShot(*audioProperty.clip);
}

void AudioManager::PlayPopSound() {
    const auto t = static_cast<float>(engine().time.time);
    // A hair under 0.4 still counts: game time is a sum of float frame steps.
    if (t - _lastPlayedPopTime >= 0.4f - 1e-5f) _pitchValue = 1.0f;
    // Stored on every pop, so the gap is measured from the previous pop, not from the start of the
    // run.
    _lastPlayedPopTime = t;
    if (popSound.source) popSound.source->pitch = _pitchValue;
    PlaySound(popSound);
    // Raised after playing, for the next pop: a quick run goes 1.0, 1.1, 1.2 and levels off at
    // 2.0.
    _pitchValue = std::clamp(_pitchValue + _pitchIncreaseValue, 0.0f, _maxPitchValue);
}

bool AudioManager::ToggleAudioStatus() {
    const bool on = PlayerPrefsManager::GetAudioStatus(engine().prefs);
    PlayerPrefsManager::SetAudioStatus(engine().prefs, !on);
    // `on` is the value before the flip, so sound that was on becomes paused.
    engine().audio.SetPaused(on);
    return !on;
}

}  // namespace game
