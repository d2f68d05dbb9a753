// LevelPlayer.hpp -- one worker's plays: a level file is set up once in a session and played
// again and again (a fresh scene per play) by a bot of each policy. One session lives at a time:
// the game's single-instance components are process-wide.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "CheckOptions.hpp"
#include "game/bot/Bot.hpp"
#include "game/headless/HeadlessSession.hpp"

namespace check {

struct PlayTask {
    int level = 0;          // position in the level list, 1-based
    std::string file;       // the level file
    std::string bot;
    int seed = 0;
};

struct PlayResult {
    std::string result;     // "completed", "failed", "playing" (out of time), or "error"
    int moves = 0;
    double seconds = 0.0;   // game time
    int goalsLeft = 0;      // goals not met at the end
    long tries = 0;         // look-ahead tries
    double trySeconds = 0.0;  // game time of the tries

    std::string Line() const;
    static bool FromLine(const std::string& line, PlayResult& out);
};

class LevelPlayer {
public:
    explicit LevelPlayer(const CheckOptions& options) : _options(options) {}
    PlayResult Play(const PlayTask& task);

private:
    game::HeadlessSession* SessionFor(const PlayTask& task, std::string& error);

    const CheckOptions& _options;
    std::string _file;
    std::unique_ptr<game::HeadlessSession> _session;
    std::map<std::string, std::unique_ptr<game::Bot>> _bots;
};

// The game set up on the content's tables and layouts only; each level file is then loaded on
// its own as the test level. False with the loader's message.
bool SetUpSharedGame(engine::Engine& engine, const CheckOptions& options, std::string& error);

}  // namespace check
