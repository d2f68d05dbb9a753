// AudioStart.cpp -- opening the sound device beside the window's start.
#include "engine/platform/window/AudioStart.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/openal/OpenAlAudioBackend.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioStart::AudioStart() : _backend(std::async(std::launch::async, [this] { return OpenAlAudioBackend::Open(_error); })) {}

AudioStart::~AudioStart() { Drop(); }

void AudioStart::Drop() {
    if (_backend.valid()) _backend.get();  // a device not taken closes with its backend here
}

bool AudioStart::Install(Audio& audio, Log& log) {
    if (!_backend.valid()) return false;
    return OpenAlAudioBackend::Install(audio, log, _backend.get(), _error);
}

}  // namespace engine
