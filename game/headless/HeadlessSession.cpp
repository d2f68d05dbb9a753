// HeadlessSession.cpp -- set-up, moves that wait until they can be played and check how they
// played, and the JSON report of a headless run.
#include "game/headless/HeadlessSession.hpp"

#include "engine/input/ScriptedPointer.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/GameContent.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/headless/GameReport.hpp"
#include "game/headless/MovePoints.hpp"
#include "game/headless/PlayState.hpp"
#include "game/input/DragHandler.hpp"
#include "game/presentation/TransitionData.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

using Json = nlohmann::ordered_json;

namespace {
// Counts from one and writes the move as --moves spells it: index 0, slot 2, cell (3, 1) gives
// "move 1 (2:3,1)".
std::string MoveName(std::size_t index, const ScriptedMove& move) {
    return "move " + std::to_string(index + 1) + " (" + std::to_string(move.slot) + ":" + std::to_string(move.cell.x) + "," +
           std::to_string(move.cell.y) + ")";
}
}  // namespace

HeadlessSession::HeadlessSession(HeadlessOptions options) : _options(std::move(options)) {}

// The body of a destructor runs before any member is destroyed, so the recorder unsubscribes while
// the session's members still exist.
HeadlessSession::~HeadlessSession() { _events.Detach(); }

// Must succeed before Begin: it finds the content, attaches the recorder and installs the scripted
// pointer, all of which the later steps use without checking.
bool HeadlessSession::SetUp(std::string& error) {
    if (!_options.prefsFile.empty()) _engine.prefs.SetStore(std::make_unique<engine::FilePrefsStore>(_options.prefsFile, _engine.log));
    // A setUpGame given by the caller replaces the standard set-up; it does not run in addition to
    // it.
    if (setUpGame ? !setUpGame(_engine, error) : !SetUpGame(_engine, _options.game, error)) {
        _failureCode = kBadData;
        return false;
    }
    _content = GameContent::Find(_engine.assets);
    if (!_options.levelFile.empty()) {
        ContentDiagnostics diagnostics;
        if (!ContentLoader::LoadTestLevel(_options.levelFile, *_content, diagnostics)) {
            error = diagnostics.ErrorText();
            _failureCode = kBadData;
            return false;
        }
        for (const std::string& w : diagnostics.warnings) _engine.log.Warning("Content: " + w);
        // Content without a level list (the level checker's) plays its test level alone.
        if (_content->levelDatas.empty()) _content->levelDatas.push_back(_content->testLevelDataSo);
    }
    _events.Attach(*_content);
    _pointer = &engine::ScriptedPointer::Install(_engine.input);
    return true;
}

// May be called again after one SetUp to replay the session. The store, the given keys and the
// random source are put in place before the scene loads, so the scene starts from them.
void HeadlessSession::Begin() {
    // A session that plays again starts as a fresh process would.
    if (_options.prefsFile.empty()) _engine.prefs.SetStore(std::make_unique<engine::MemoryPrefsStore>());
    // With a prefs file the store is kept, so these values overwrite the same keys saved there.
    for (const auto& [key, value] : _options.prefs) _engine.prefs.SetInt(key, value);
    _engine.random = _options.seed ? engine::Random(*_options.seed) : engine::Random();
    // Taken after the given keys are set and before the scene loads, so it holds the keys the play
    // started from.
    _startPrefs = _engine.prefs.All();
    _startRemote.clear();
    if (auto* services = dynamic_cast<LocalPublisherServices*>(PublisherServices::Find(_engine.assets)))
        for (const char* key : {RemoteManager::STACK_COUNT_FOR_MERGE, RemoteManager::REQUIREMENT_INCREASE_AMOUNT_PER_LOOP})
            if (const std::optional<int> value = services->remote().Find(key)) _startRemote[key] = *value;
    LoadScene();
}

// Starts a new play on the engine as it stands: events, result, moves and pointer are cleared, but
// saved keys and the random source carry on unless Begin has just reset them.
void HeadlessSession::LoadScene() {
    // On the first load no frame has run yet, so the log keeps the content warnings written during
    // set-up. Later loads drop the previous play's log and analytics.
    if (_startFrame > 0 || _engine.time.frameCount > 0) {
        _engine.log.Clear();
        if (auto* services = dynamic_cast<LocalPublisherServices*>(PublisherServices::Find(_engine.assets))) services->analytics().Clear();
    }
    TransitionData::isTransitionIn = true;
    _events.Clear();
    _resultRead = 0;
    _result = "playing";
    _played.clear();
    // The keys are pointers to groups of the scene about to be replaced, so none may survive into
    // the next one.
    _lifted.clear();
    _failedMove = nullptr;
    _failureCode = 0;
    _pointer->Clear();
    // The engine's clock is not reset between plays, so limits are measured from here: a scene
    // loaded at second 120 with a limit of 300 stops at second 420.
    _startFrame = _engine.time.frameCount;
    _startTime = _engine.time.time;
    _engine.scenes.LoadSceneNow(GameScene::kBuildIndex);
}

bool HeadlessSession::Run(std::string& error) {
    if (!SetUp(error)) return false;
    Begin();
    return Play(error);
}

// Returns false only when a move failed. Running out of moves, a chooser that returns nothing, the
// level's end and the time limit all end the loop quietly and still return true.
bool HeadlessSession::Play(std::string& error) {
    for (std::size_t i = 0;; ++i) {
        // With a chooser set the option's move list is ignored, and the chooser ends the play by
        // returning no move.
        if (!chooser && i >= _options.moves.size()) break;
        if (!WaitUntilReady()) break;
        std::optional<ScriptedMove> move = chooser ? chooser(*this) : std::optional<ScriptedMove>(_options.moves[i]);
        if (!move) break;
        if (!PlayMove(*move, i, error)) return false;
        if (!_pointer->idle()) break;  // the time ran out with the pointer held
    }
    // A given end frame is played up to even past the level's end, so the frame count can match a
    // recording. Otherwise the run settles, and the minimum makes even a run without moves tick
    // three frames, time permitting.
    if (endFrame)
        RunUntil([&] { return FramesPlayed() >= *endFrame; }, false);
    else
        RunUntil([&] { return AtRest() && FramesPlayed() > 2; }, false);
    return true;
}

// Always returns false, so a caller can return its result directly. It sets the code for a failed
// move; PlayMove replaces that with kBadData when the slot or the cell does not exist.
bool HeadlessSession::Fail(std::size_t index, const ScriptedMove& move, const std::string& why, std::string& error) {
    error = "--moves: " + MoveName(index, move) + ": " + why;
    _failedMove = {{"move", index + 1}, {"slot", move.slot}, {"x", move.cell.x}, {"y", move.cell.y}, {"frame", FramesPlayed()}, {"error", why}};
    _failureCode = kMoveFailed;
    return false;
}

// Waits until the slot can be used, presses, drags, releases, then judges the outcome by where the
// group ended up. Returning true does not mean the group was placed: a refused drop, a level that
// ended or a drag cut off by the time limit also return true.
bool HeadlessSession::PlayMove(const ScriptedMove& move, std::size_t index, std::string& error) {
    SlotController* tray = Tray();
    GridController* board = Board();
    if (!tray || move.slot >= static_cast<int>(tray->_slotList.size())) {
        Fail(index, move, "the tray has no slot " + std::to_string(move.slot), error);
        _failureCode = kBadData;
        return false;
    }
    SingleGrid* target = board ? board->GridAt(move.cell) : nullptr;
    if (!target) {
        Fail(index, move, "the board has no cell there", error);
        _failureCode = kBadData;
        return false;
    }
    SingleSlot& slot = *tray->_slotList[static_cast<std::size_t>(move.slot)];
    // A group still growing into its slot, flying back to it or locked cannot be pressed yet.
    const int notBefore = index < moveFrames.size() ? moveFrames[index] : 0;
    // An empty slot ends the wait as well, so it is reported at once instead of after the whole
    // time limit. In a replay the recorded frame also holds the press back.
    const bool ready = RunUntil([&] { return FramesPlayed() >= notBefore && AcceptsInput() && AtRest() && (slot.IsEmpty() || CanLift(slot)); }, true);
    // This must come before the test of ready, because RunUntil returns false both for a level
    // that ended and for time that ran out.
    if (LevelEnded()) return true;  // the level ended while the move waited: nothing to play
    if (!ready) return Fail(index, move, "the time ran out (--max-seconds) before it could be made", error);
    if (slot.IsEmpty()) return Fail(index, move, "the slot is empty", error);
    if (!CanLift(slot)) return Fail(index, move, "the slot's group never became free to lift", error);

    HatGroup* group = slot.ActiveHatGroup();
    // Noted before the press is ticked, since a replay uses this number as the earliest frame for
    // the same move.
    const int frame = FramesPlayed();
    const engine::Camera& camera = *engine::Camera::main(_engine);
    _pointer->PressWorld(camera, SlotPressPoint(slot));
    Tick();
    // Lifted: the slot's routine takes the group out of the slot on the press.
    if (group->transform().parent() == &slot.transform() || group->CurrentGrid()) {
        _pointer->Release();
        while (!_pointer->idle()) Tick();
        return Fail(index, move, "the press lifted nothing", error);
    }
    _pointer->MoveToWorld(camera, CellDropPoint(*target), dragFrames).Hold(1);
    // The time limit holds mid-move too, so a run can stop with the group in the hand.
    const double limit = _startTime + _options.maxSeconds;
    while (!_pointer->idle() && _engine.time.time < limit) Tick();
    // The move is not added to the played ones; Play sees the pointer still held and stops.
    if (!_pointer->idle()) return true;
    // Read before the release, because a successful drop fills the cell and a refusal could then
    // no longer be told from a group that should have landed.
    const bool cellWasFree = target->IsAvailable();
    _pointer->Release();
    while (!_pointer->idle()) Tick();
    // Waits until the group is on some cell, or back under its slot and unlocked. The level's end
    // or the time limit can cut this short, which the cases below must allow for.
    RunUntil([&] { return group->CurrentGrid() || (!group->IsLocked() && group->transform().parent() == &slot.transform()); }, true);

    PlayedMove played{move, frame, ""};
    if (group->CurrentGrid() == target) {
        played.outcome = "placed";
    } else if (group->CurrentGrid()) {
        const engine::Vec2i at = group->CurrentGrid()->GetGridPosition();
        return Fail(index, move, "the group landed on cell " + std::to_string(at.x) + "," + std::to_string(at.y), error);
    } else if (!cellWasFree && group->transform().parent() == &slot.transform()) {
        // A drop on an occupied cell that flies back is a valid move without effect, so it is
        // recorded and not treated as a failure.
        played.outcome = "refused";
    } else if (LevelEnded()) {
        // The level ended before the group had settled in either place.
        played.outcome = "unfinished";
    } else {
        return Fail(index, move, "the group was let go over the free cell but flew back", error);
    }
    _played.push_back(played);
    return true;
}

// Works out moves from the state of the tray when PlayMove does not make them. Run after each
// frame, it remembers a group that has left its slot and records the move once that group is on a
// cell.
void HeadlessSession::ObservePlayer() {
    const SlotController* tray = Tray();
    if (!tray) return;
    for (std::size_t s = 0; s < tray->_slotList.size(); ++s) {
        const SingleSlot& slot = *tray->_slotList[s];
        const HatGroup* group = slot.ActiveHatGroup();
        if (!group) continue;
        const bool inSlot = group->transform().parent() == &slot.transform();
        auto lifted = _lifted.find(group);
        if (!inSlot && !group->CurrentGrid() && lifted == _lifted.end()) {
            // The tick has already counted the frame: a press made at frame 40 is seen when the
            // count is 41, and 40 is stored, as PlayMove would.
            _lifted[group] = {static_cast<int>(s), FramesPlayed() - 1};  // lifted by this frame's press
        } else if (group->CurrentGrid() && lifted != _lifted.end()) {
            _played.push_back({{lifted->second.first, group->CurrentGrid()->GetGridPosition()}, lifted->second.second, "placed"});
            _lifted.erase(lifted);
        } else if (inSlot && lifted != _lifted.end()) {
            _lifted.erase(lifted);  // let go over no free cell: it flew back, the board is as it was
        }
    }
}

bool HeadlessSession::WaitUntilReady() { return RunUntil([&] { return AcceptsInput() && AtRest(); }, true); }

void HeadlessSession::WaitForRest() { RunUntil([&] { return AtRest(); }, true); }

// Asks the engine's scheduler and tweens, while AtRest judges the board and tray.
bool HeadlessSession::IsStill() const { return _engine.scheduler.Idle() && _engine.tweens.EndingCount() == 0; }

// Reaching the frame cap also ends the wait as done, so stillness is tested once more. Called at
// frame 50 with a cap of 10, it gives up at frame 60 and returns false if something is still
// running.
bool HeadlessSession::WaitUntilStill(int maxFrames) {
    const int last = FramesPlayed() + maxFrames;
    return RunUntil([&] { return IsStill() || FramesPlayed() >= last; }, true) && IsStill();
}

// The scale is compared exactly, so a group at 0.99 does not count. PlayMove asks this while
// waiting and again before pressing.
bool HeadlessSession::CanLift(const SingleSlot& slot) const {
    const HatGroup* group = slot.ActiveHatGroup();
    if (!group || group->IsLocked() || group->CurrentGrid() || group->HatAnimSeq().IsActive()) return false;
    const engine::Vec3 s = group->transform().localScale();
    return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;  // grown into its slot
}

// The condition is tested before each tick, so one that already holds costs no frame. With
// stopAtEnd the level's end is tested first and wins when both are true in the same frame.
bool HeadlessSession::RunUntil(const std::function<bool()>& done, bool stopAtEnd) {
    const double limit = _startTime + _options.maxSeconds;
    while (_engine.time.time < limit) {
        if (stopAtEnd && LevelEnded()) return false;
        if (done()) return true;
        Tick();
    }
    return false;
}

void HeadlessSession::Tick() {
    // Time advances by a fixed step and not by the wall clock, so a run's frames do not depend on
    // the speed of the machine.
    _engine.Tick(_engine.FixedStep());
    if (afterFrame) afterFrame();
}

// --- what the session sees --------------------------------------------------------------------

void HeadlessSession::RefreshCache() const {
    // The shortcut needs a board as well as an unchanged load count; until a board is found, each
    // call searches the scene again.
    if (_cachedLoad == _engine.scenes.loadCount() && _board) return;
    if (_cachedLoad != _engine.scenes.loadCount()) {
        _cachedLoad = _engine.scenes.loadCount();
        // The old pointer belonged to the previous scene and must be dropped even if the new one
        // has no board yet.
        _board = nullptr;
        const engine::Scene* scene = _engine.scenes.activeScene();
        _tray = scene ? scene->FindObjectOfType<SlotController>() : nullptr;
        _drag = scene ? scene->FindObjectOfType<DragHandler>() : nullptr;
        _levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    }
    // The board is built a frame after the scene, once the level has been chosen.
    if (const engine::Scene* scene = _engine.scenes.activeScene()) _board = scene->FindObjectOfType<GridController>();
}

GridController* HeadlessSession::Board() const {
    RefreshCache();
    return _board;
}

SlotController* HeadlessSession::Tray() const {
    RefreshCache();
    return _tray;
}

DragHandler* HeadlessSession::Drag() const {
    RefreshCache();
    return _drag;
}

LevelManager* HeadlessSession::Levels() const {
    RefreshCache();
    return _levels;
}

int HeadlessSession::LevelIndex() const {
    const LevelManager* levels = Levels();
    return levels ? levels->CurrentLevelIndex() : -1;
}

bool HeadlessSession::AcceptsInput() const {
    const DragHandler* drag = Drag();
    return drag && drag->CanClick();
}

// Dereferences the content, so SetUp must have found it before this is asked.
bool HeadlessSession::AtRest() const { return BoardAtRest(Board(), Tray(), *_content); }

std::string HeadlessSession::Result() const {
    // Events of the scene being played: the last generation starts it, the last end wins. Read
    // once each, as they come: this is asked every frame.
    const auto& events = _events.Events();
    // Fewer events than were already read means the list was emptied: with 12 read and 3 present,
    // reading starts again from the first.
    if (_resultRead > events.size()) _resultRead = 0, _result = "playing";
    for (; _resultRead < events.size(); ++_resultRead) {
        const std::string& e = events[_resultRead];
        if (e == "OnLevelGenerated") _result = "playing";
        else if (e == "OnLevelCompleted") _result = "completed";
        else if (e == "OnLevelFailed") _result = "failed";
    }
    return _result;
}

PlayerView HeadlessSession::View() const { return GameView(_engine, Board(), Tray()); }

Json HeadlessSession::Report() const {
    ReportExtras extras;
    extras.levelIndex = LevelIndex();
    extras.frames = FramesPlayed();
    extras.gameTime = SecondsPlayed();
    std::vector<ScriptedMove> played;
    // Refused and unfinished moves are listed with their outcome. A failed move appears only under
    // failedMove, because PlayMove returns before adding it.
    for (const PlayedMove& m : _played) {
        extras.moves.push_back({{"slot", m.move.slot}, {"x", m.move.cell.x}, {"y", m.move.cell.y}, {"frame", m.frame}, {"outcome", m.outcome}});
        played.push_back(m.move);
    }
    extras.movesText = FormatMoves(played);
    extras.failedMove = _failedMove;
    return GameReport(_engine, _events, Result(), View(), extras);
}

}  // namespace game
