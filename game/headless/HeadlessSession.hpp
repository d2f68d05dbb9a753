// HeadlessSession.hpp -- plays the game with no window at the fixed step: sets the game up from
// the options, drags each move through the real pointer, camera and ray casts once the group
// can be lifted, checks that it played as asked, waits for the board to rest and reports what
// happened. Tests, the bot, the level checker and replays use it; one session can play many
// levels in turn, each a fresh load of the game scene.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/headless/PlayerView.hpp"
#include "game/headless/EventRecorder.hpp"
#include "game/headless/HeadlessOptions.hpp"

namespace engine {
class ScriptedPointer;
}

namespace game {

class DragHandler;
class GameContent;
class GridController;
class HatGroup;
class LevelManager;
class SingleGrid;
class SingleSlot;
class SlotController;

// A move as it was played: its frame counts from the level's start.
struct PlayedMove {
    ScriptedMove move;
    int frame = 0;
    std::string outcome;  // "placed" or "refused" (the cell was taken or locked; it flew back)
};

class HeadlessSession {
public:
    // Exit codes of a run that stopped short.
    static constexpr int kBadData = 2;
    static constexpr int kMoveFailed = 3;

    explicit HeadlessSession(HeadlessOptions options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Sets up, plays and fills the report. False with `error` on bad data or a move that did
    // not play as written; FailureCode() tells which.
    bool Run(std::string& error);
    int FailureCode() const { return _failureCode; }

    // --- one session, many plays -------------------------------------------------------------
    // Content, services and pointer; once per session.
    bool SetUp(std::string& error);
    // A fresh load of the game scene with the options' seed and saved keys.
    void Begin();
    // The moves of the options (or of `chooser`) until the level ends, then the rest.
    bool Play(std::string& error);
    // Waits until the slot's group can be lifted, drags it to the cell and checks the outcome.
    bool PlayMove(const ScriptedMove& move, std::size_t index, std::string& error);
    // Runs until a move can be made (true) or the level ends or time runs out (false).
    bool WaitUntilReady();
    // Runs until the board rests (or the time limit).
    void WaitForRest();
    // Nothing in flight that will land: no routine waiting on time and no tween playing, but
    // for those looping forever. The board rests before the last count in the goal bar rolls up.
    bool IsStill() const;
    // Runs until the game is still, for at most `maxFrames` frames; false when it did not get
    // there (a looping animation, the level's end or the time limit).
    bool WaitUntilStill(int maxFrames);

    // A person plays instead (a window): called after every frame, it notes each group lifted
    // from a slot and, once it lands on a cell, the move with the frame of its lift.
    void ObservePlayer();

    // Chooses the next move when set (a bot); nothing ends the play.
    std::function<std::optional<ScriptedMove>(HeadlessSession&)> chooser;
    // Replaces the game's set-up (content and services) when set; the level checker's own.
    std::function<bool(engine::Engine&, std::string&)> setUpGame;
    // Called after every frame the session runs: a front end that draws hooks in here.
    std::function<void()> afterFrame;

    // "completed", "failed" or "playing".
    std::string Result() const;
    bool LevelEnded() const { return Result() != "playing"; }
    PlayerView View() const;
    std::string Digest() const { return StateDigest(View(), _events.Events()); }
    nlohmann::ordered_json Report() const;
    const std::vector<PlayedMove>& PlayedMoves() const { return _played; }
    int FramesPlayed() const { return _engine.time.frameCount - _startFrame; }
    double SecondsPlayed() const { return _engine.time.time - _startTime; }
    // The index in the level list of the level played; -1 for the test level.
    int LevelIndex() const;
    HeadlessOptions& options() { return _options; }
    // What the play started from: the seed, the saved keys and the remote tuning keys.
    std::optional<std::uint64_t> StartSeed() const { return _options.seed; }
    const std::string& LevelFile() const { return _options.levelFile; }
    const std::map<std::string, int>& StartPrefs() const { return _startPrefs; }
    const std::map<std::string, int>& StartRemote() const { return _startRemote; }
    // Frames the pointer takes to carry a group from its slot to a cell.
    int dragFrames = 8;
    // A move is made no earlier than its frame here, counted from the level's start (a replay).
    std::vector<int> moveFrames;
    // Plays on to exactly this frame instead of to the board's rest after the last move (a replay
    // ends where its recording ended).
    std::optional<int> endFrame;
    engine::Engine& engine() { return _engine; }
    GameContent* content() const { return _content; }

private:
    // Runs frames until `done`, the level's end (when `stopAtEnd`) or the time limit.
    bool RunUntil(const std::function<bool()>& done, bool stopAtEnd);
    bool AcceptsInput() const;
    bool AtRest() const;
    bool CanLift(const SingleSlot& slot) const;
    void Tick();
    void LoadScene();
    bool Fail(std::size_t index, const ScriptedMove& move, const std::string& why, std::string& error);

    // The scene's board, tray, drag handler and level manager, looked up once per scene load.
    GridController* Board() const;
    SlotController* Tray() const;
    DragHandler* Drag() const;
    LevelManager* Levels() const;
    void RefreshCache() const;

    HeadlessOptions _options;
    engine::Engine _engine;
    EventRecorder _events;
    GameContent* _content = nullptr;
    engine::ScriptedPointer* _pointer = nullptr;
    int _startFrame = 0;
    double _startTime = 0.0;
    std::vector<PlayedMove> _played;
    nlohmann::ordered_json _failedMove;  // null unless a move failed
    int _failureCode = 0;
    std::map<std::string, int> _startPrefs;
    std::map<std::string, int> _startRemote;

    std::map<const HatGroup*, std::pair<int, int>> _lifted;  // group -> slot, frame of the lift
    mutable std::size_t _resultRead = 0;  // events read by Result()
    mutable std::string _result = "playing";
    mutable int _cachedLoad = -1;
    mutable GridController* _board = nullptr;
    mutable SlotController* _tray = nullptr;
    mutable DragHandler* _drag = nullptr;
    mutable LevelManager* _levels = nullptr;
};

// The goal bar's state: each goal's hat level and the hats it still needs.
nlohmann::ordered_json GoalsReport(const engine::Engine& engine);

// The whole command line: parse, run, print. Returns the process exit code. `frontEnd`, when
// given, is called once the session is set up (a window that shows the run hooks in there);
// false with a message stops the run. `finished`, when given, receives the session once the
// command is done instead of it being taken apart: a process about to end gives its memory
// back at once, where freeing a scene and its content piece by piece costs a fair part of a
// short run.
int RunHeadlessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::function<bool(HeadlessSession&, std::string&)>& frontEnd = {},
                       std::unique_ptr<HeadlessSession>* finished = nullptr);

}  // namespace game
