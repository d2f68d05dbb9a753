// LookAhead.cpp -- trying a move in a forked copy of the game.
#include "game/bot/LookAhead.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace game {

namespace {
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}
}  // namespace

void LookAhead::PlayInCopy(const ScriptedMove& move, int fd) {
    HeadlessSession& s = *_session;
    engine::Engine& engine = s.engine();
    // The copy keeps the saved keys in memory and writes no analytics: files are the parent's.
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    for (const auto& [key, value] : engine.prefs.All()) prefs->Set(key, value);
    engine.prefs.SetStore(std::move(prefs));
    if (auto* services = dynamic_cast<LocalPublisherServices*>(PublisherServices::Find(engine.assets))) services->analytics().CloseFile();
    s.afterFrame = nullptr;
    s.chooser = nullptr;
    s.dragFrames = 1;  // how long the hand takes to reach the cell changes nothing on the board

    const double before = s.SecondsPlayed();
    std::string error;
    nlohmann::json answer;
    if (s.PlayMove(move, s.PlayedMoves().size(), error)) {
        s.WaitForRest();
        answer = ViewJson(s.View());
        answer["result"] = s.Result();
    }
    answer["seconds"] = s.SecondsPlayed() - before;
    WriteAll(fd, answer.dump());
    ::_exit(0);  // no destructors, no flushing of the parent's buffers
}

std::optional<MoveOutcome> LookAhead::Try(const ScriptedMove& move) {
    if (!_session) return std::nullopt;
    ++_tries;
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        PlayInCopy(move, fds[1]);
    }
    ::close(fds[1]);
    const std::string text = ReadAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    _seconds += answer.value("seconds", 0.0);
    std::optional<PlayerView> view = answer.contains("cells") ? ViewFromJson(answer) : std::nullopt;
    if (!view) return std::nullopt;
    return MoveOutcome{answer.value("result", std::string()), std::move(*view)};
}

}  // namespace game
