// AudioStart.hpp -- the sound device opened on a thread of its own while the window and its
// GL context start, then handed to the engine's audio: the probing for a device (longer
// when there is none) no longer adds to the time before the first frame.
#pragma once

#include <future>
#include <memory>
#include <string>

namespace engine {

class Audio;
class Log;
class OpenAlAudioBackend;

class AudioStart {
public:
    // Starts opening; GLFW must have started (GlfwWindow::StartGlfw). The device probe
    // silences stderr for its few milliseconds (the sound libraries' diagnostics), so the
    // front end prints nothing until Install or Drop: only the window and its context start
    // in between.
    AudioStart();
    ~AudioStart();
    AudioStart(const AudioStart&) = delete;
    AudioStart& operator=(const AudioStart&) = delete;

    // Waits for the device and gives it to `audio`; without one the log says in one line that
    // the game runs silent. True when OpenAL plays.
    bool Install(Audio& audio, Log& log);
    // Waits for the probe to end and closes whatever it opened (no window to play in).
    void Drop();

private:
    std::string _error;  // written by the opening thread, read after it is done
    std::future<std::unique_ptr<OpenAlAudioBackend>> _backend;
};

}  // namespace engine
