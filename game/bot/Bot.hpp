// Bot.hpp -- plays a headless session with a policy: before each move it shows the policy the
// level as a player sees it and plays the answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/bot/LookAhead.hpp"
#include "game/bot/PlayerPolicy.hpp"

namespace game {

class Bot {
public:
    explicit Bot(std::string policy);
    // False with a message for an unknown policy.
    bool SetUp(std::string& error);
    // A fresh policy for a new play; the seed breaks its ties.
    void Start(std::uint64_t seed);
    // Makes this bot choose the session's moves.
    void Drive(HeadlessSession& session);
    std::optional<ScriptedMove> Choose(HeadlessSession& session);

    const LookAhead* lookAhead() const { return _lookAhead.get(); }

private:
    // How long the greedy bot waits for the game to be still before it chooses anyway.
    static constexpr int kSettleFrames = 600;

    std::string _name;
    std::unique_ptr<PlayerPolicy> _policy;
    std::unique_ptr<LookAhead> _lookAhead;  // greedy only
};

}  // namespace game
