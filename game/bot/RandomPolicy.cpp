// RandomPolicy.cpp -- a uniform draw among the legal moves.
#include "game/bot/RandomPolicy.hpp"

namespace game {

std::optional<ScriptedMove> RandomPolicy::ChooseMove(const PlayerView& view, MoveOracle& /*game*/) {
    const std::vector<ScriptedMove> moves = LegalMoves(view);
    if (moves.empty()) return std::nullopt;
    return moves[static_cast<std::size_t>(_random.Range(0, static_cast<int>(moves.size())))];
}

}  // namespace game
