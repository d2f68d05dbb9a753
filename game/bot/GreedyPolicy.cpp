// GreedyPolicy.cpp -- one-move look-ahead through the oracle.
#include "game/bot/GreedyPolicy.hpp"

#include <map>

namespace game {

// Picks a move by trying one slot per distinct stack on the free cells, scoring each board the
// oracle returns and drawing among the equal best. Score is static and keeps no state; only the
// tie draw advances the policy's generator.
double GreedyPolicy::Score(const MoveOutcome& o) {
    if (o.result == "completed") return 1e9;
    if (o.result == "failed") return -1e9;
    // With 3 goal hats left, 5 free cells and 12 hats on the board this is -3000 + 50 - 12 =
    // -2962.
    return -1000.0 * o.view.GoalHatsRemaining() + 10.0 * o.view.FreeCells() - o.view.HatsOnBoard();
}

std::optional<ScriptedMove> GreedyPolicy::ChooseMove(const PlayerView& view, MoveOracle& game) {
    const std::vector<ScriptedMove> moves = LegalMoves(view);
    if (moves.empty()) return std::nullopt;
    // Two slots holding the same stack lead to the same boards: try the first of them only.
    std::map<std::vector<int>, int> firstSlotOf;
    for (std::size_t s = 0; s < view.tray.size(); ++s) firstSlotOf.emplace(view.tray[s], static_cast<int>(s));

    std::vector<ScriptedMove> tried;
    for (const ScriptedMove& move : moves)
        if (firstSlotOf[view.tray[static_cast<std::size_t>(move.slot)]] == move.slot) tried.push_back(move);
    const std::vector<std::optional<MoveOutcome>> outcomes = game.TryEach(tried);

    std::vector<ScriptedMove> best;
    double bestScore = 0.0;
    for (std::size_t i = 0; i < tried.size() && i < outcomes.size(); ++i) {
        if (!outcomes[i]) continue;
        const double score = Score(*outcomes[i]);
        // The empty test lets the first answer in whatever its score: bestScore starts at 0, which
        // a negative score would never beat.
        if (best.empty() || score > bestScore) {
            best = {tried[i]};
            bestScore = score;
        } else if (score == bestScore) {
            best.push_back(tried[i]);
        }
    }
    // No try gave an answer, so the first legal move is played unscored.
    if (best.empty()) return moves.front();
    return best[static_cast<std::size_t>(_random.Range(0, static_cast<int>(best.size())))];
}

}  // namespace game
