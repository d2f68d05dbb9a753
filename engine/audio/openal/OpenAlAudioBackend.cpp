// OpenAlAudioBackend.cpp -- the OpenAL device, buffers and voices.
#include "engine/audio/openal/OpenAlAudioBackend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Sound libraries print pages of diagnostics while probing for a device that is not there;
// the front end says it in one line instead.
ALCdevice* OpenDeviceQuietly() {
#if defined(__linux__)
    // Flushed first, so text already buffered reaches the real stderr and not /dev/null.
    std::fflush(stderr);
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    // Descriptor 2 is redirected only if the original could be saved; otherwise there would be no
    // way to bring it back.
    if (saved >= 0 && null >= 0) dup2(null, 2);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0) {
        // Puts the real stderr back whether or not a device was opened, then closes the spare copy
        // so that no descriptor leaks.
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
#else
    return alcOpenDevice(nullptr);
#endif
}

ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Context(void* c) { return static_cast<ALCcontext*>(c); }

}  // namespace

// On success the returned backend owns both device and context and closes them in its destructor.
// On failure the result is null, the error is filled in, and whatever had been opened is released
// here.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
    ALCdevice* device = OpenDeviceQuietly();
    if (!device) {
        error = "no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the audio device gave no context";
        // The context can exist and still fail to become current, so it is destroyed when present,
        // and before the device it belongs to is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

bool OpenAlAudioBackend::Install(Audio& audio, Log& log) {
    std::string error;
    auto backend = Open(error);
    return Install(audio, log, std::move(backend), error);
}

// Takes a backend opened beforehand, or null with the reason in the error text. On null the audio
// service keeps the backend it already has and a warning is logged.
bool OpenAlAudioBackend::Install(Audio& audio, Log& log, std::unique_ptr<OpenAlAudioBackend> backend, const std::string& error) {
    if (!backend) {
        log.Warning("Audio: " + error + "; the game runs silent");
        return false;
    }
    audio.SetBackend(std::move(backend));
    return true;
}

// All voices are generated up front and reused for every play, so the number of sounds heard at
// once is bounded by kVoices.
OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context) : _device(device), _context(context) {
    _voices.resize(kVoices);
    alGenSources(kVoices, _voices.data());
    for (const ALuint v : _voices) {
        // Sounds of a flat game: heard the same wherever they are played from.
        alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Teardown order matters: OpenAL refuses to delete a buffer still attached to a source, so the
    // sources go before the buffers. The context must then stop being current before it is
    // destroyed, and the device closes last.
    alSourceStopv(static_cast<ALsizei>(_voices.size()), _voices.data());
    alDeleteSources(static_cast<ALsizei>(_voices.size()), _voices.data());
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(_context));
    alcCloseDevice(Device(_device));
}

// Uploads a clip on its first play and returns the cached buffer afterwards. The cache key is the
// clip's address, which a different clip may later occupy, so name and frame count must match too;
// if either differs, the old entry is replaced.
unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
    auto it = _buffers.find(&clip);
    if (it != _buffers.end() && it->second.name == clip.name() && it->second.frames == clip.frames()) return it->second.id;
    if (it != _buffers.end()) {
        alDeleteBuffers(1, &it->second.id);
        _buffers.erase(it);
    }
    Buffer b{0, clip.name(), clip.frames()};
    alGenBuffers(1, &b.id);
    const std::vector<std::int16_t> pcm = clip.ToInt16();
    // OpenAL copies the data during this call, so the local samples may go out of scope
    // afterwards.
    alBufferData(b.id, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
    _buffers.emplace(&clip, b);
    return b.id;
}

// Returns a voice that is not playing and not paused, if there is one. Otherwise it stops one and
// hands that over, so a caller always gets a usable voice.
unsigned OpenAlAudioBackend::TakeVoice() {
    for (const ALuint v : _voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        if (state == AL_INITIAL || state == AL_STOPPED) return v;
    }
    // Every voice busy: cut the one taken longest ago.
    const ALuint v = _voices[_nextSteal];
    // Moves on by one and wraps at the end, so successive steals cut different voices.
    _nextSteal = (_nextSteal + 1) % _voices.size();
    // Stopping is required, because OpenAL rejects a new buffer on a source that is playing or
    // paused.
    alSourceStop(v);
    return v;
}

void OpenAlAudioBackend::Play(const AudioPlay& play) {
    // A play made while paused is dropped for good, not held back for the resume.
    if (play.paused || _paused || play.clip.frames() == 0 || (play.clip.channels() != 1 && play.clip.channels() != 2)) return;
    const ALuint voice = TakeVoice();
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(play.clip)));
    alSourcef(voice, AL_PITCH, std::clamp(play.pitch, 0.05f, 8.0f));  // OpenAL wants a positive pitch
    // OpenAL rejects a negative gain, so such a volume becomes silence.
    alSourcef(voice, AL_GAIN, std::max(0.0f, play.volume));
    alSourcePlay(voice);
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    // Remembered so that plays arriving during the pause are dropped.
    _paused = paused;
    for (const ALuint v : _voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(v);
        // Only paused voices are resumed. Playing a stopped one would start its finished sound
        // again from the beginning.
        if (!paused && state == AL_PAUSED) alSourcePlay(v);
    }
}

int OpenAlAudioBackend::voicesPlaying() const {
    int n = 0;
    for (const ALuint v : _voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        // Counts voices sounding right now; paused ones are left out.
        n += state == AL_PLAYING ? 1 : 0;
    }
    return n;
}

}  // namespace engine
