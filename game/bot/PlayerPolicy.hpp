// PlayerPolicy.hpp -- a player for the bot: sees what a player sees and answers a move (slot,
// cell). A policy may ask the game what a move would lead to; the answer comes from the real
// game, restored from the level's state and run to rest, never from a model of the rules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/headless/PlayerView.hpp"
#include "game/headless/MoveScript.hpp"

namespace game {

// What a move led to once the board came to rest.
struct MoveOutcome {
    std::string result;  // "completed", "failed" or "playing"
    PlayerView view;
};

class MoveOracle {
public:
    virtual ~MoveOracle() = default;
    // What each move would lead to from the current state, in the order given; nothing for a
    // move that could not be played.
    virtual std::vector<std::optional<MoveOutcome>> TryEach(const std::vector<ScriptedMove>& moves) = 0;
};

class PlayerPolicy {
public:
    virtual ~PlayerPolicy() = default;
    // Nothing when there is no move to make.
    virtual std::optional<ScriptedMove> ChooseMove(const PlayerView& view, MoveOracle& game) = 0;
};

// Every filled slot onto every free cell, slots first.
std::vector<ScriptedMove> LegalMoves(const PlayerView& view);

// "random" or "greedy"; null for another name. `seed` breaks ties and drives the random choice,
// from a generator of the policy's own so that the game's draws stay as they are.
std::unique_ptr<PlayerPolicy> MakePolicy(const std::string& name, std::uint64_t seed);

}  // namespace game
