// RecordingAudioBackend.cpp -- keeping the record of plays and pauses.
#include "engine/audio/RecordingAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// Plays and pause switches are appended to two separate lists, each trimmed by its oldest half
// once it reaches the capacity: at 10000 entries the first 5000 go before the new one is added. A
// capacity of zero turns trimming off.
void RecordingAudioBackend::Play(const AudioPlay& play) {
    if (capacity > 0 && _plays.size() >= capacity)
        _plays.erase(_plays.begin(), _plays.begin() + static_cast<long>(capacity / 2));
    _plays.push_back({RecordedName(play.clip.name()), RecordedName(play.source.gameObject().name()), play.pitch, play.volume,
                      play.paused, play.time});
}

void RecordingAudioBackend::SetPaused(bool paused) {
    if (capacity > 0 && _pauses.size() >= capacity)
        _pauses.erase(_pauses.begin(), _pauses.begin() + static_cast<long>(capacity / 2));
    _pauses.push_back(paused);
}

void RecordingAudioBackend::Clear() {
    // Clearing a vector keeps its storage, so later plays still need no allocation.
    _plays.clear();
    _pauses.clear();
}

}  // namespace engine
