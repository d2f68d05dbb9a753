// LookAhead.cpp -- trying moves in a forked copy of the game, set back between the tries.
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
#include "game/bot/PlaySnapshot.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace game {

namespace {
// How long a copy waits for the game to stand still after a try before it gives up setting back.
constexpr int kStillFrames = 600;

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

// A copy's report on one move: its index, the game seconds it ran, the answer's length, the answer.
struct ReportHead {
    std::int32_t index;
    std::int32_t length;
    double seconds;
};

void LookAhead::PlayInCopy(const std::vector<ScriptedMove>& moves, std::size_t first, int fd) {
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

    const std::optional<PlaySnapshot> start = restoreInPlace ? PlaySnapshot::Take(engine) : std::nullopt;
    std::string bytes;
    for (std::size_t k = first; k < moves.size(); ++k) {
        const double before = s.SecondsPlayed();
        std::string error;
        std::vector<std::int32_t> answer;
        if (s.PlayMove(moves[k], s.PlayedMoves().size(), error)) {
            s.WaitForRest();
            answer = Encode(s.Result(), s.View());
        }
        // Set back only from a standstill (Restore refuses a looping tween too), and only a level
        // still being played.
        const bool goOn = start && k + 1 < moves.size() && !s.LevelEnded() && s.WaitUntilStill(kStillFrames);
        const ReportHead head{static_cast<std::int32_t>(k), static_cast<std::int32_t>(answer.size()), s.SecondsPlayed() - before};
        bytes.append(reinterpret_cast<const char*>(&head), sizeof head);
        bytes.append(reinterpret_cast<const char*>(answer.data()), answer.size() * sizeof(std::int32_t));
        if (!goOn || !start->Restore(engine)) break;
    }
    engine::WriteAll(fd, bytes);
    ::_exit(0);  // no destructors, no flushing of the parent's buffers
}

std::size_t LookAhead::ReadReports(const std::string& bytes, std::size_t first, std::vector<std::optional<MoveOutcome>>& outcomes) {
    std::size_t next = first;
    std::size_t at = 0;
    ReportHead head{};
    while (bytes.size() - at >= sizeof head) {
        std::memcpy(&head, bytes.data() + at, sizeof head);
        at += sizeof head;
        const std::size_t length = static_cast<std::size_t>(head.length) * sizeof(std::int32_t);
        if (head.length < 0 || static_cast<std::size_t>(head.index) != next || bytes.size() - at < length) break;
        std::vector<std::int32_t> answer(static_cast<std::size_t>(head.length));
        std::memcpy(answer.data(), bytes.data() + at, length);
        at += length;
        _seconds += head.seconds;
        ++_tries;
        outcomes[next++] = answer.empty() ? std::nullopt : Decode(answer);
    }
    return next;
}

std::vector<std::optional<MoveOutcome>> LookAhead::TryEach(const std::vector<ScriptedMove>& moves) {
    std::vector<std::optional<MoveOutcome>> outcomes(moves.size());
    if (!_session) return outcomes;
    for (std::size_t next = 0; next < moves.size();) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t child = ::fork();
        if (child < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (child == 0) {
            ::close(fds[0]);
            PlayInCopy(moves, next, fds[1]);
        }
        ++_copies;
        ::close(fds[1]);
        const std::string bytes = engine::ReadAll(fds[0]);
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const std::size_t reached = ReadReports(bytes, next, outcomes);
        next = reached > next ? reached : next + 1;  // a copy that reported nothing: that move has no answer
    }
    return outcomes;
}

}  // namespace game
