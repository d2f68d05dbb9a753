// OpenAlAudioBackend.hpp -- plays the engine's one-shots through OpenAL: each play takes a
// voice of its own from a small pool, with its source's pitch and volume; the global pause
// pauses every voice. Clips are uploaded once, on their first play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class Audio;
class Log;

class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr int kVoices = 24;

    // Null when no audio device can be opened; `error` then says why.
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
    // OpenAL when a device opens; otherwise the audio keeps its silent recorder and the log
    // says so in one line. True when OpenAL plays.
    static bool Install(Audio& audio, Log& log);
    // The same with a device opened beforehand: `backend` from Open, `error` what Open said.
    static bool Install(Audio& audio, Log& log, std::unique_ptr<OpenAlAudioBackend> backend, const std::string& error);
    ~OpenAlAudioBackend() override;

    void Play(const AudioPlay& play) override;
    void SetPaused(bool paused) override;

    int voicesPlaying() const;
    std::size_t clipsUploaded() const { return _buffers.size(); }

private:
    struct Buffer {
        unsigned id = 0;
        std::string name;  // with frames, tells a clip from another made at the same address
        int frames = 0;
    };
    OpenAlAudioBackend(void* device, void* context);
    unsigned BufferFor(const AudioClip& clip);
    unsigned TakeVoice();

    void* _device;
    void* _context;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    std::vector<unsigned> _voices;
    std::size_t _nextSteal = 0;
    bool _paused = false;
};

}  // namespace engine
