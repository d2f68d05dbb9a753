// LookAhead.hpp -- the greedy bot's oracle: moves are tried on the very game being played. The
// process forks, and the copy plays each move through the pointer at the fixed step until the
// board rests, sends back what it sees, lets the game come to a standstill and sets it back to
// where it forked (a PlaySnapshot) for the next move; the played game never notices. So the
// look-ahead is the game's own rules and state, with its random generator, tray and goals as
// they stand. A try that ends the level, or a game that cannot be set back (a tutorial's
// looping hand), ends the copy; the next move gets a fresh one.
#pragma once

#include "game/bot/PlayerPolicy.hpp"
#include "game/headless/HeadlessSession.hpp"

namespace game {

class LookAhead : public MoveOracle {
public:
    // The session whose next move is tried; it must outlive the tries.
    void Bind(HeadlessSession& session) { _session = &session; }
    std::vector<std::optional<MoveOutcome>> TryEach(const std::vector<ScriptedMove>& moves) override;

    // False: every move in a copy of its own, never set back (slower: what the setting back is
    // checked against).
    bool restoreInPlace = true;

    long Tries() const { return _tries; }
    long Copies() const { return _copies; }
    // Game seconds the copies ran for, summed.
    double SimulatedSeconds() const { return _seconds; }

private:
    // The copy's side: try moves[first..] in turn, report each on `fd`, end.
    [[noreturn]] void PlayInCopy(const std::vector<ScriptedMove>& moves, std::size_t first, int fd);
    // Reads a copy's reports into `outcomes`; the index after the last move reported.
    std::size_t ReadReports(const std::string& bytes, std::size_t first, std::vector<std::optional<MoveOutcome>>& outcomes);

    HeadlessSession* _session = nullptr;
    long _tries = 0;
    long _copies = 0;
    double _seconds = 0.0;
};

}  // namespace game
