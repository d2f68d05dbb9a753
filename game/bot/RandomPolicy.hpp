// RandomPolicy.hpp -- any filled slot onto any free cell, uniformly.
#pragma once

#include "engine/core/Random.hpp"
#include "game/bot/PlayerPolicy.hpp"

namespace game {

class RandomPolicy : public PlayerPolicy {
public:
    explicit RandomPolicy(std::uint64_t seed) : _random(seed) {}
    std::optional<ScriptedMove> ChooseMove(const PlayerView& view, MoveOracle& game) override;

private:
    engine::Random _random;
};

}  // namespace game
