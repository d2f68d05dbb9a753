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
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/input/DragHandler.hpp"
#include "game/presentation/TransitionData.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

using Json = nlohmann::ordered_json;

namespace {
std::vector<int> StackLevels(const HatGroup* group) {
    std::vector<int> levels;
    if (group)
        for (const SingleHat* hat : group->HatList()) levels.push_back(hat->Level());
    return levels;
}

std::string MoveName(std::size_t index, const ScriptedMove& move) {
    return "move " + std::to_string(index + 1) + " (" + std::to_string(move.slot) + ":" + std::to_string(move.cell.x) + "," +
           std::to_string(move.cell.y) + ")";
}
}  // namespace

HeadlessSession::HeadlessSession(HeadlessOptions options) : _options(std::move(options)) {}

HeadlessSession::~HeadlessSession() { _events.Detach(); }

bool HeadlessSession::SetUp(std::string& error) {
    if (!_options.prefsFile.empty()) _engine.prefs.SetStore(std::make_unique<engine::FilePrefsStore>(_options.prefsFile, _engine.log));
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

void HeadlessSession::Begin() {
    // A session that plays again starts as a fresh process would.
    if (_options.prefsFile.empty()) _engine.prefs.SetStore(std::make_unique<engine::MemoryPrefsStore>());
    for (const auto& [key, value] : _options.prefs) _engine.prefs.SetInt(key, value);
    _engine.random = _options.seed ? engine::Random(*_options.seed) : engine::Random();
    _startPrefs = _engine.prefs.All();
    _startRemote.clear();
    if (auto* services = dynamic_cast<LocalPublisherServices*>(PublisherServices::Find(_engine.assets)))
        for (const char* key : {RemoteManager::STACK_COUNT_FOR_MERGE, RemoteManager::REQUIREMENT_INCREASE_AMOUNT_PER_LOOP})
            if (const std::optional<int> value = services->remote().Find(key)) _startRemote[key] = *value;
    LoadScene();
}

void HeadlessSession::LoadScene() {
    if (_startFrame > 0 || _engine.time.frameCount > 0) {
        _engine.log.Clear();
        if (auto* services = dynamic_cast<LocalPublisherServices*>(PublisherServices::Find(_engine.assets))) services->analytics().Clear();
    }
    TransitionData::isTransitionIn = true;
    _events.Clear();
    _resultRead = 0;
    _result = "playing";
    _played.clear();
    _failedMove = nullptr;
    _failureCode = 0;
    _pointer->Clear();
    _startFrame = _engine.time.frameCount;
    _startTime = _engine.time.time;
    _engine.scenes.LoadSceneNow(GameScene::kBuildIndex);
}

bool HeadlessSession::Run(std::string& error) {
    if (!SetUp(error)) return false;
    Begin();
    return Play(error);
}

bool HeadlessSession::Play(std::string& error) {
    for (std::size_t i = 0;; ++i) {
        if (!chooser && i >= _options.moves.size()) break;
        if (!WaitUntilReady()) break;
        std::optional<ScriptedMove> move = chooser ? chooser(*this) : std::optional<ScriptedMove>(_options.moves[i]);
        if (!move) break;
        if (!PlayMove(*move, i, error)) return false;
    }
    RunUntil([&] { return AtRest() && FramesPlayed() > 2; }, false);
    return true;
}

bool HeadlessSession::Fail(std::size_t index, const ScriptedMove& move, const std::string& why, std::string& error) {
    error = "--moves: " + MoveName(index, move) + ": " + why;
    _failedMove = {{"move", index + 1}, {"slot", move.slot}, {"x", move.cell.x}, {"y", move.cell.y}, {"frame", FramesPlayed()}, {"error", why}};
    _failureCode = kMoveFailed;
    return false;
}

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
    RunUntil([&] { return FramesPlayed() >= notBefore && AcceptsInput() && AtRest() && (slot.IsEmpty() || CanLift(slot)); }, true);
    if (LevelEnded()) return true;  // the level ended while the move waited: nothing to play
    if (slot.IsEmpty()) return Fail(index, move, "the slot is empty", error);
    if (!CanLift(slot)) return Fail(index, move, "the slot's group never became free to lift", error);

    HatGroup* group = slot.ActiveHatGroup();
    const int frame = FramesPlayed();
    const engine::Camera& camera = *engine::Camera::main(_engine);
    engine::Vec3 ground = target->transform().position();
    ground.y = 0.0f;
    _pointer->PressWorld(camera, slot.transform().position() + engine::Vec3(0.0f, 0.3f, 0.0f));
    Tick();
    // Lifted: the slot's routine takes the group out of the slot on the press.
    if (group->transform().parent() == &slot.transform() || group->CurrentGrid()) {
        _pointer->Release();
        while (!_pointer->idle()) Tick();
        return Fail(index, move, "the press lifted nothing", error);
    }
    _pointer->MoveToWorld(camera, ground, dragFrames).Hold(1);
    while (!_pointer->idle()) Tick();
    const bool cellWasFree = target->IsAvailable();
    _pointer->Release();
    while (!_pointer->idle()) Tick();
    RunUntil([&] { return group->CurrentGrid() || (!group->IsLocked() && group->transform().parent() == &slot.transform()); }, true);

    PlayedMove played{move, frame, ""};
    if (group->CurrentGrid() == target) {
        played.outcome = "placed";
    } else if (group->CurrentGrid()) {
        const engine::Vec2i at = group->CurrentGrid()->GetGridPosition();
        return Fail(index, move, "the group landed on cell " + std::to_string(at.x) + "," + std::to_string(at.y), error);
    } else if (!cellWasFree && group->transform().parent() == &slot.transform()) {
        played.outcome = "refused";
    } else if (LevelEnded()) {
        played.outcome = "unfinished";
    } else {
        return Fail(index, move, "the group was let go over the free cell but flew back", error);
    }
    _played.push_back(played);
    return true;
}

bool HeadlessSession::WaitUntilReady() { return RunUntil([&] { return AcceptsInput() && AtRest(); }, true); }

void HeadlessSession::WaitForRest() { RunUntil([&] { return AtRest(); }, true); }

bool HeadlessSession::CanLift(const SingleSlot& slot) const {
    const HatGroup* group = slot.ActiveHatGroup();
    if (!group || group->IsLocked() || group->CurrentGrid() || group->HatAnimSeq().IsActive()) return false;
    const engine::Vec3 s = group->transform().localScale();
    return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;  // grown into its slot
}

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
    _engine.Tick(_engine.FixedStep());
    if (afterFrame) afterFrame();
}

// --- what the session sees --------------------------------------------------------------------

void HeadlessSession::RefreshCache() const {
    if (_cachedLoad == _engine.scenes.loadCount() && _board) return;
    if (_cachedLoad != _engine.scenes.loadCount()) {
        _cachedLoad = _engine.scenes.loadCount();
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

bool HeadlessSession::AtRest() const {
    const GridController* board = Board();
    if (!board || board->IsResolving()) return false;
    if (!_content->hatEventSo.placingHatGroups.empty()) return false;
    if (const SlotController* tray = Tray())
        for (const SingleSlot* slot : tray->_slotList)
            if (const HatGroup* g = slot->ActiveHatGroup(); g && (g->IsLocked() || g->HatAnimSeq().IsActive())) return false;
    return true;
}

std::string HeadlessSession::Result() const {
    // Events of the scene being played: the last generation starts it, the last end wins. Read
    // once each, as they come: this is asked every frame.
    const auto& events = _events.Events();
    if (_resultRead > events.size()) _resultRead = 0, _result = "playing";
    for (; _resultRead < events.size(); ++_resultRead) {
        const std::string& e = events[_resultRead];
        if (e == "OnLevelGenerated") _result = "playing";
        else if (e == "OnLevelCompleted") _result = "completed";
        else if (e == "OnLevelFailed") _result = "failed";
    }
    return _result;
}

PlayerView HeadlessSession::View() const {
    PlayerView view;
    if (const GridController* board = Board())
        for (const SingleGrid* g : board->AllGridsList()) view.cells.push_back({g->GetGridPosition(), StackLevels(g->PlacedHatGroup()), g->IsLocked()});
    if (const SlotController* tray = Tray())
        for (const SingleSlot* slot : tray->_slotList) view.tray.push_back(StackLevels(slot->ActiveHatGroup()));
    for (const auto& goal : GoalsReport(_engine)) view.goals.push_back({goal["hatLevel"].get<int>(), goal["remaining"].get<int>()});
    return view;
}

Json HeadlessSession::Report() const {
    Json report;
    report["result"] = Result();
    report["level"] = PlayerPrefsManager::GetLevel(_engine.prefs);
    report["levelIndex"] = LevelIndex();
    report["events"] = _events.Events();

    Json analytics = Json::array();
    if (const auto* services = dynamic_cast<const LocalPublisherServices*>(PublisherServices::Find(_engine.assets)))
        for (const AnalyticsEntry& e : services->analytics().Entries())
            analytics.push_back({{"kind", LevelReportName(e.kind)}, {"level", e.level}});
    report["analytics"] = analytics;

    const PlayerView view = View();
    const Json state = ViewJson(view);
    Json cells = Json::array();
    // A cell's stack is [] when it holds none; an empty slot is null.
    for (const Json& c : state["cells"]) cells.push_back(c);
    report["cells"] = cells;
    Json tray = Json::array();
    for (const std::vector<int>& stack : view.tray) tray.push_back(stack.empty() ? Json(nullptr) : Json(stack));
    report["tray"] = tray;
    report["goals"] = state["goals"];

    Json prefs = Json::object();
    for (const auto& [key, value] : _engine.prefs.All()) prefs[key] = value;
    report["prefs"] = prefs;
    report["frames"] = FramesPlayed();
    report["gameTime"] = SecondsPlayed();
    Json moves = Json::array();
    for (const PlayedMove& m : _played)
        moves.push_back({{"slot", m.move.slot}, {"x", m.move.cell.x}, {"y", m.move.cell.y}, {"frame", m.frame}, {"outcome", m.outcome}});
    report["moves"] = moves;
    std::vector<ScriptedMove> played;
    for (const PlayedMove& m : _played) played.push_back(m.move);
    report["movesText"] = FormatMoves(played);
    if (!_failedMove.is_null()) report["failedMove"] = _failedMove;
    report["digest"] = Digest();
    Json log = Json::array();
    for (const engine::LogEntry& e : _engine.log.Entries()) log.push_back(e.text);
    report["log"] = log;
    return report;
}

}  // namespace game
