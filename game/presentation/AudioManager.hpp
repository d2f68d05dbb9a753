// AudioManager.hpp -- the game's two sounds: a pop whose pitch climbs while pops follow each
// other quickly, and the goal-completed sound; and the saved sound switch as a global pause.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// A clip and the source it plays on.
struct AudioProperty {
    const engine::AudioClip* clip = nullptr;
    engine::AudioSource* source = nullptr;
};

class AudioManager : public engine::Component {
public:
    static engine::Ref<AudioManager> Instance;

    AudioProperty reqCompletedSound;
    AudioProperty popSound;

    void Awake() override;

    void PlaySound(const AudioProperty& audioProperty);
    void PlayPopSound();
    // Flips the saved switch and the global pause; returns the new switch (true = sound on).
    bool ToggleAudioStatus();

    float PitchValue() const { return _pitchValue; }

private:
    void UpdateAudioStatus();

    float _lastPlayedPopTime = 0.0f;
    float _pitchValue = 0.0f;
    float _pitchIncreaseValue = 0.1f;
    float _maxPitchValue = 2.0f;
};

}  // namespace game
