// PlayerPolicy.cpp -- the legal moves of a view and the policies by name.
#include "game/bot/PlayerPolicy.hpp"

#include "game/bot/GreedyPolicy.hpp"
#include "game/bot/RandomPolicy.hpp"

namespace game {

// Lists the moves a view allows and builds a policy from its name. The order is fixed by slot,
// then by cell, so a seeded draw by index repeats for the same view.
std::vector<ScriptedMove> LegalMoves(const PlayerView& view) {
    std::vector<ScriptedMove> moves;
    for (std::size_t s = 0; s < view.tray.size(); ++s) {
        if (view.tray[s].empty()) continue;
        for (const CellView& cell : view.cells)
            if (cell.Free()) moves.push_back({static_cast<int>(s), cell.cell});
    }
    return moves;
}

std::unique_ptr<PlayerPolicy> MakePolicy(const std::string& name, std::uint64_t seed) {
    if (name == "random") return std::make_unique<RandomPolicy>(seed);
    if (name == "greedy") return std::make_unique<GreedyPolicy>(seed);
    // An unknown name gives null, which the caller must check before use.
    return nullptr;
}

}  // namespace game
