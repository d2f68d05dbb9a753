// HeadlessSession.cpp -- set-up, scripted moves and the JSON report of a headless run.
#include "game/headless/HeadlessSession.hpp"

#include <algorithm>
#include <ostream>

#include "engine/input/ScriptedPointer.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/GameContent.hpp"
#include "game/headless/GameReport.hpp"
#include "game/headless/MovePoints.hpp"
#include "game/headless/PlayState.hpp"
#include "game/scene/GameScene.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

using Json = nlohmann::ordered_json;

namespace {
// Frames the pointer takes to carry a group from its slot to a cell.
constexpr int kDragFrames = 8;
}  // namespace

HeadlessSession::HeadlessSession(HeadlessOptions options) : _options(std::move(options)) {}

HeadlessSession::~HeadlessSession() { _events.Detach(); }

bool HeadlessSession::SetUp(std::string& error) {
    if (_options.seed) _engine.random.Seed(*_options.seed);
    if (!_options.prefsFile.empty()) _engine.prefs.SetStore(std::make_unique<engine::FilePrefsStore>(_options.prefsFile, _engine.log));
    for (const auto& [key, value] : _options.prefs) _engine.prefs.SetInt(key, value);

    if (!SetUpGame(_engine, _options.game, error)) return false;
    _content = GameContent::Find(_engine.assets);
    if (!_options.levelFile.empty()) {
        ContentDiagnostics diagnostics;
        if (!ContentLoader::LoadTestLevel(_options.levelFile, *_content, diagnostics)) {
            error = diagnostics.ErrorText();
            return false;
        }
        for (const std::string& w : diagnostics.warnings) _engine.log.Warning("Content: " + w);
    }
    _events.Attach(*_content);
    _pointer = &engine::ScriptedPointer::Install(_engine.input);
    _engine.scenes.LoadSceneNow(GameScene::kBuildIndex);
    return true;
}

bool HeadlessSession::Run(std::string& error) {
    if (!SetUp(error)) return false;
    for (std::size_t i = 0; i < _options.moves.size(); ++i) {
        if (!RunUntil([&] { return AcceptsInput() && AtRest(); }, true)) break;
        if (!PlayMove(_options.moves[i], i, error)) return false;
    }
    RunUntil([&] { return AtRest() && _engine.time.frameCount > 2; }, false);
    return true;
}

bool HeadlessSession::PlayMove(const ScriptedMove& move, std::size_t index, std::string& error) {
    SlotController* tray = Tray();
    GridController* board = Board();
    const std::string what = "--moves: move " + std::to_string(index + 1) + " (" + std::to_string(move.slot) + ":" +
                             std::to_string(move.cell.x) + "," + std::to_string(move.cell.y) + "): ";
    if (!tray || move.slot >= static_cast<int>(tray->_slotList.size())) {
        error = what + "the tray has no slot " + std::to_string(move.slot);
        return false;
    }
    SingleGrid* target = nullptr;
    for (SingleGrid* g : board->AllGridsList())
        if (g->GetGridPosition() == move.cell) target = g;
    if (!target) {
        error = what + "the board has no cell there";
        return false;
    }
    SingleSlot& slot = *tray->_slotList[static_cast<std::size_t>(move.slot)];
    if (slot.IsEmpty()) {
        _engine.log.Info(what + "the slot is empty; skipped");
        return true;
    }
    const engine::Camera& camera = *engine::Camera::main(_engine);
    _pointer->PressWorld(camera, SlotPressPoint(slot))
        .MoveToWorld(camera, CellDropPoint(*target), kDragFrames)
        .Hold(1)
        .Release();
    while (!_pointer->idle()) Tick();
    return true;
}

bool HeadlessSession::RunUntil(const std::function<bool()>& done, bool stopAtEnd) {
    const double limit = _options.maxSeconds;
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

GridController* HeadlessSession::Board() const {
    return _engine.scenes.activeScene() ? _engine.scene().FindObjectOfType<GridController>() : nullptr;
}

SlotController* HeadlessSession::Tray() const {
    return _engine.scenes.activeScene() ? _engine.scene().FindObjectOfType<SlotController>() : nullptr;
}

bool HeadlessSession::LevelEnded() const { return Result() != "playing"; }

bool HeadlessSession::AcceptsInput() const { return InputOpen(_engine); }

bool HeadlessSession::AtRest() const { return BoardAtRest(_engine); }

std::string HeadlessSession::Result() const { return GameResult(_events); }

Json HeadlessSession::Report() const { return GameReport(_engine, _events); }

int RunHeadlessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << HeadlessUsage();
        return 0;
    }
    HeadlessOptions options;
    std::string error;
    if (!HeadlessOptions::Parse(args, options, error)) {
        err << "milliner: " << error << "\n" << HeadlessUsage();
        return 2;
    }
    const bool json = options.json;
    HeadlessSession session(std::move(options));
    if (!session.Run(error)) {
        err << "milliner: " << error << "\n";
        return 2;
    }
    if (json) {
        out << session.Report().dump(2) << "\n";
    } else {
        out << "milliner: headless run " << session.Result() << " after " << session.engine().time.frameCount << " frames\n";
    }
    return 0;
}

}  // namespace game
