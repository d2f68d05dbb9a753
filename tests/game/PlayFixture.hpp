// PlayFixture.hpp -- the whole game scene with the shipped content, generated and opened for
// input, driven through the real pointer, camera and ray casts.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/haptics/RecordingHapticsBackend.hpp"
#include "engine/input/ScriptedPointer.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "tests/support/GameHarness.hpp"

namespace game::testing {

struct PlayFixture {
    GameHarness game;
    engine::ScriptedPointer& pointer = engine::ScriptedPointer::Install(game.engine.input);

    // Loads the scene and runs until the level is generated and the tray has grown in.
    // `open` raises the level-started event, which lets the drag handler take input.
    // `prepare` may change the content (the level played) or the tuning before the scene loads.
    // The player has done the tutorial, so no cell is locked for it; a `prepare` that deletes
    // the key plays a fresh install.
    explicit PlayFixture(bool open = true, const std::function<void(GameHarness&)>& prepare = {}) {
        game.engine.prefs.SetInt(PlayerPrefsManager::DragDropTutorialKey, 1);
        if (prepare) prepare(game);
        game.Load();
        game.Tick(30);
        if (open) game.content().levelEventSo.InvokeOnLevelStarted();
    }

    engine::Engine& engine() { return game.engine; }
    const engine::Camera& camera() { return *engine::Camera::main(game.engine); }
    SlotController& tray() { return *game.Find<SlotController>(); }
    SingleSlot& slot(int i) { return *tray()._slotList.at(static_cast<std::size_t>(i)); }
    GridController& board() { return *game.Find<GridController>(); }
    SingleGrid& cell(int x, int y) {
        for (SingleGrid* g : board().AllGridsList())
            if (g->GetGridPosition() == engine::Vec2i{x, y}) return *g;
        throw std::runtime_error("no cell at " + std::to_string(x) + "," + std::to_string(y));
    }
    const std::vector<engine::HapticPreset>& haptics() { return game.engine.haptics.recording()->plays(); }

    // A point a little above a slot's pad, where its group can be pressed.
    engine::Vec3 SlotPoint(int i) { return slot(i).transform().position() + engine::Vec3(0, 0.3f, 0); }
    // The ground under a cell: dragging the pointer there holds the group over the cell.
    engine::Vec3 CellPoint(int x, int y) {
        engine::Vec3 p = cell(x, y).transform().position();
        p.y = 0.0f;
        return p;
    }

    // Presses at `from`, moves to each point in turn over `frames` frames, then releases.
    void Drag(const engine::Vec3& from, const std::vector<engine::Vec3>& path, int frames = 8) {
        pointer.PressWorld(camera(), from);
        for (const engine::Vec3& p : path) pointer.MoveToWorld(camera(), p, frames);
        pointer.Release();
        RunPointer();
    }
    void RunPointer() {
        while (!pointer.idle()) game.Tick();
    }
    // Runs until no hat or group animation is playing.
    void Settle(int maxFrames = 600) {
        game.TickUntil([&] { return game.engine.tweens.ActiveCount() == 0; }, maxFrames);
    }

    // Every hat made is in the pool, in a group's list, or taken off one mid-flight; and every
    // group without hats is back in the pool. Call it when the board is at rest.
    void ExpectHatsConserved() {
        const auto hats = game.engine.scene().FindObjectsOfType<SingleHat>(true);
        const auto groups = game.engine.scene().FindObjectsOfType<HatGroup>(true);
        const ObjectPoolingManager& pools = *ObjectPoolingManager::Instance;
        std::size_t listed = pools.FreeHats().size();
        for (const HatGroup* g : groups) {
            listed += g->HatList().size();
            if (g->HatList().empty()) {
                EXPECT_NE(std::find(pools.FreeHatGroups().begin(), pools.FreeHatGroups().end(), g), pools.FreeHatGroups().end())
                    << "an empty group outside the pool";
            }
        }
        EXPECT_EQ(listed, hats.size()) << "hats lost or counted twice";
    }

    static std::vector<int> Levels(const HatGroup& g) {
        std::vector<int> out;
        for (const SingleHat* h : g.HatList()) out.push_back(h->Level());
        return out;
    }
};

}  // namespace game::testing
