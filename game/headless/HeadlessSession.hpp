// HeadlessSession.hpp -- plays the game with no window at the fixed step: sets the game up from
// the options, drags the scripted moves through the real pointer, camera and ray casts, waits
// for the board to rest and reports what happened. Tests, bots and designers' tools use it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/headless/EventRecorder.hpp"
#include "game/headless/HeadlessOptions.hpp"

namespace engine {
class ScriptedPointer;
}

namespace game {

class GameContent;
class GridController;
class SingleGrid;
class SlotController;

class HeadlessSession {
public:
    explicit HeadlessSession(HeadlessOptions options);
    ~HeadlessSession();

    // Sets up, plays and fills the report. False with `error` on bad data or a bad move; the
    // exit code of the command line is 2 then.
    bool Run(std::string& error);

    // "completed", "failed" or "playing".
    std::string Result() const;
    nlohmann::ordered_json Report() const;
    engine::Engine& engine() { return _engine; }

private:
    bool SetUp(std::string& error);
    bool PlayMove(const ScriptedMove& move, std::size_t index, std::string& error);
    // Runs frames until `done`, the level's end (when `stopAtEnd`) or the time limit.
    bool RunUntil(const std::function<bool()>& done, bool stopAtEnd);
    bool LevelEnded() const;
    bool AcceptsInput() const;
    bool AtRest() const;
    void Tick();

    GridController* Board() const;
    SlotController* Tray() const;

    HeadlessOptions _options;
    engine::Engine _engine;
    EventRecorder _events;
    GameContent* _content = nullptr;
    engine::ScriptedPointer* _pointer = nullptr;
};

// The goal bar's state: each goal's hat level and the hats it still needs.
nlohmann::ordered_json GoalsReport(const engine::Engine& engine);

// The whole command line: parse, run, print. Returns the process exit code.
int RunHeadlessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
