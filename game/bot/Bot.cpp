// Bot.cpp -- a policy driving a session.
#include "game/bot/Bot.hpp"

namespace game {

namespace {
// The oracle of a policy that never looks ahead.
class NoLookAhead : public MoveOracle {
public:
    std::vector<std::optional<MoveOutcome>> TryEach(const std::vector<ScriptedMove>& moves) override { return std::vector<std::optional<MoveOutcome>>(moves.size()); }
};
}  // namespace

Bot::Bot(std::string policy) : _name(std::move(policy)) {
    if (_name == "greedy") _lookAhead = std::make_unique<LookAhead>();
}

bool Bot::SetUp(std::string& error) {
    if (!MakePolicy(_name, 0)) {
        error = "--bot: \"" + _name + "\" is not greedy or random";
        return false;
    }
    Start(0);
    return true;
}

void Bot::Start(std::uint64_t seed) { _policy = MakePolicy(_name, seed); }

void Bot::Drive(HeadlessSession& session) {
    session.chooser = [this](HeadlessSession& s) { return Choose(s); };
}

std::optional<ScriptedMove> Bot::Choose(HeadlessSession& session) {
    NoLookAhead none;
    if (_lookAhead) {
        // A greedy player lets everything land before it weighs its moves: a still game is one
        // the look-ahead can set back between its tries.
        session.WaitUntilStill(kSettleFrames);
        _lookAhead->Bind(session);
    }
    MoveOracle& oracle = _lookAhead ? static_cast<MoveOracle&>(*_lookAhead) : none;
    return _policy->ChooseMove(session.View(), oracle);
}

}  // namespace game
