// LookAhead.cpp -- trying a move in a forked copy of the game.
#include "game/bot/LookAhead.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.hpp"
#include "engine/io/FdIo.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace game {

namespace {
// The answer of a copy, as plain integers (it is sent a few thousand times a second): the
// result, then the cells (x, y, lock, height, levels), the tray (height, levels) and the goals.
std::vector<std::int32_t> Encode(const std::string& result, const PlayerView& view) {
    std::vector<std::int32_t> out = {result == "completed" ? 1 : result == "failed" ? 2 : 0, static_cast<std::int32_t>(view.cells.size())};
    for (const CellView& c : view.cells) {
        out.insert(out.end(), {c.cell.x, c.cell.y, c.locked ? 1 : 0, static_cast<std::int32_t>(c.stack.size())});
        out.insert(out.end(), c.stack.begin(), c.stack.end());
    }
    out.push_back(static_cast<std::int32_t>(view.tray.size()));
    for (const std::vector<int>& stack : view.tray) {
        out.push_back(static_cast<std::int32_t>(stack.size()));
        out.insert(out.end(), stack.begin(), stack.end());
    }
    out.push_back(static_cast<std::int32_t>(view.goals.size()));
    for (const GoalView& g : view.goals) out.insert(out.end(), {g.hatLevel, g.remaining});
    return out;
}

std::optional<MoveOutcome> Decode(const std::vector<std::int32_t>& in) {
    std::size_t i = 0;
    bool ok = true;
    auto next = [&]() -> std::int32_t {
        ok = ok && i < in.size();
        return ok ? in[i++] : 0;
    };
    auto count = [&]() -> std::size_t {
        const std::int32_t n = next();
        ok = ok && n >= 0 && static_cast<std::size_t>(n) <= in.size();
        return ok ? static_cast<std::size_t>(n) : 0;
    };
    auto levels = [&](std::size_t n) {
        std::vector<int> stack;
        for (std::size_t k = 0; ok && k < n; ++k) stack.push_back(next());
        return stack;
    };
    MoveOutcome o;
    const std::int32_t result = next();
    o.result = result == 1 ? "completed" : result == 2 ? "failed" : "playing";
    for (std::size_t n = count(), k = 0; ok && k < n; ++k) {
        CellView c;
        c.cell.x = next();
        c.cell.y = next();
        c.locked = next() != 0;
        c.stack = levels(count());
        o.view.cells.push_back(std::move(c));
    }
    for (std::size_t n = count(), k = 0; ok && k < n; ++k) o.view.tray.push_back(levels(count()));
    for (std::size_t n = count(), k = 0; ok && k < n; ++k) {
        const int level = next();
        o.view.goals.push_back({level, next()});
    }
    if (!ok || i != in.size()) return std::nullopt;
    return o;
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
    std::vector<std::int32_t> answer;
    if (s.PlayMove(move, s.PlayedMoves().size(), error)) {
        s.WaitForRest();
        answer = Encode(s.Result(), s.View());
    }
    const double seconds = s.SecondsPlayed() - before;
    std::string bytes(sizeof seconds, '\0');
    std::memcpy(bytes.data(), &seconds, sizeof seconds);
    bytes.append(reinterpret_cast<const char*>(answer.data()), answer.size() * sizeof(std::int32_t));
    engine::WriteAll(fd, bytes);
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
    const std::string text = engine::ReadAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    double seconds = 0.0;
    if (text.size() < sizeof seconds) return std::nullopt;
    std::memcpy(&seconds, text.data(), sizeof seconds);
    _seconds += seconds;
    std::vector<std::int32_t> answer((text.size() - sizeof seconds) / sizeof(std::int32_t));
    std::memcpy(answer.data(), text.data() + sizeof seconds, answer.size() * sizeof(std::int32_t));
    return Decode(answer);
}

}  // namespace game
