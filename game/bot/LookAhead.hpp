// LookAhead.hpp -- the greedy bot's oracle: a move is tried on the very game being played. The
// process forks, the copy plays the move through the pointer at the fixed step until the board
// rests, sends back what it sees and ends; the played game never notices. So the look-ahead is
// the game's own rules and state, with its random generator, tray and goals as they stand.
#pragma once

#include "game/bot/PlayerPolicy.hpp"
#include "game/headless/HeadlessSession.hpp"

namespace game {

class LookAhead : public MoveOracle {
public:
    // The session whose next move is tried; it must outlive the tries.
    void Bind(HeadlessSession& session) { _session = &session; }
    std::optional<MoveOutcome> Try(const ScriptedMove& move) override;

    long Tries() const { return _tries; }
    // Game seconds the copies ran for, summed.
    double SimulatedSeconds() const { return _seconds; }

private:
    // The copy's side: play, report on `fd`, end.
    [[noreturn]] void PlayInCopy(const ScriptedMove& move, int fd);

    HeadlessSession* _session = nullptr;
    long _tries = 0;
    double _seconds = 0.0;
};

}  // namespace game
