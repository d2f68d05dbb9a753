// GreedyPolicy.hpp -- plays each legal move one step ahead on the real game and takes the one
// whose board at rest is best: a won level, then fewer hats still asked for by the goals, then
// more free cells, then fewer hats on the board; a lost level last. Ties go to a seeded draw.
#pragma once

#include "engine/core/Random.hpp"
#include "game/bot/PlayerPolicy.hpp"

namespace game {

class GreedyPolicy : public PlayerPolicy {
public:
    explicit GreedyPolicy(std::uint64_t seed) : _random(seed) {}
    std::optional<ScriptedMove> ChooseMove(const PlayerView& view, MoveOracle& game) override;
    static double Score(const MoveOutcome& outcome);

private:
    engine::Random _random;
};

}  // namespace game
