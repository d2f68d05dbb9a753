// TutorialFixture.hpp -- the whole game scene with the tutorial in play: a journal of the
// level start, the placements and every tutorial event with its frame and game time, and a
// watch on the mannequins' disabled look, which the tutorial's locks alone switch.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/data/TutorialEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/presentation/TransitionData.hpp"
#include "tests/game/PlayFixture.hpp"

namespace game::testing {

struct JournalEntry {
    std::string name;
    int frame = 0;
    double time = 0.0;
};

class TutorialJournal {
public:
    // Subscribed before the scene exists, so each tap is the first callback of its event.
    void Attach(GameHarness& game) {
        _engine = &game.engine;
        GameContent& c = game.content();
        Tap(c.levelEventSo.OnLevelStarted, "OnLevelStarted");
        Tap(c.hatEventSo.OnHatGroupPlaced, "OnHatGroupPlaced");
        TutorialEventSo& t = c.tutorialEventSo;
        Tap(t.OnDragDropTutorialRequest, "OnDragDropTutorialRequest");
        Tap(t.OnDragDropTutorialSlotResponse, "OnDragDropTutorialSlotResponse");
        Tap(t.OnDragDropTutorialGridResponse, "OnDragDropTutorialGridResponse");
        Tap(t.OnDragDropTutorialStepOneStarted, "OnDragDropTutorialStepOneStarted");
        Tap(t.OnDragDropTutorialStepOneCompleted, "OnDragDropTutorialStepOneCompleted");
        Tap(t.OnDragDropTutorialStepTwoStarted, "OnDragDropTutorialStepTwoStarted");
        Tap(t.OnDragDropTutorialStepTwoCompleted, "OnDragDropTutorialStepTwoCompleted");
        Tap(t.OnDragDropTutorialEnded, "OnDragDropTutorialEnded");
        t.OnDragDropTutorialSlotResponse.Subscribe(this, HandlerId::Tag(&slots), [this](engine::Transform* a, engine::Transform* b) {
            slots = {a, b};
        });
        t.OnDragDropTutorialGridResponse.Subscribe(this, HandlerId::Tag(&grids), [this](engine::Transform* a, engine::Transform* b) {
            grids = {a, b};
        });
    }

    std::vector<JournalEntry> entries;
    std::pair<engine::Transform*, engine::Transform*> slots{nullptr, nullptr};  // the last answers
    std::pair<engine::Transform*, engine::Transform*> grids{nullptr, nullptr};

    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const JournalEntry& e) { return e.name == name; }));
    }
    bool Saw(const std::string& name) const { return Count(name) > 0; }
    // The first entry of that name; a default entry (frame 0) when there is none.
    JournalEntry First(const std::string& name) const {
        for (const JournalEntry& e : entries)
            if (e.name == name) return e;
        return {};
    }
    // Names from the first entry of `from` on.
    std::vector<std::string> NamesFrom(const std::string& from) const {
        std::vector<std::string> out;
        bool on = false;
        for (const JournalEntry& e : entries) {
            on = on || e.name == from;
            if (on) out.push_back(e.name);
        }
        return out;
    }
    int TutorialEvents() const {
        int n = 0;
        for (const JournalEntry& e : entries) n += e.name.find("Tutorial") != std::string::npos;
        return n;
    }

private:
    template <class... Args>
    void Tap(ChannelEvent<Args...>& event, const char* name) {
        event.Subscribe(this, HandlerId::Tag(&event), [this, name](Args...) {
            entries.push_back({name, _engine->time.frameCount, _engine->time.time});
        });
    }
    engine::Engine* _engine = nullptr;
};

// A change of a mannequin's disabled look.
struct LookChange {
    engine::Vec2i cell;
    bool disabled = false;
    double time = 0.0;
};

struct TutorialFixture {
    // `completedBefore`: a returning player who has done the tutorial; otherwise a fresh
    // install with no saved keys at all. `prepare` may change the content first.
    explicit TutorialFixture(bool completedBefore = false, const std::function<void(GameHarness&)>& prepare = {})
        : f(false, [this, completedBefore, prepare](GameHarness& g) {
              TransitionData::isTransitionIn = true;
              if (completedBefore) {
                  g.engine.prefs.SetInt(PlayerPrefsManager::DragDropTutorialKey, 1);
              } else {
                  g.engine.prefs.DeleteKey(PlayerPrefsManager::DragDropTutorialKey);
              }
              if (prepare) prepare(g);
              journal.Attach(g);
          }) {}

    TutorialJournal journal;  // declared first: made before the scene loads
    PlayFixture f;
    std::vector<LookChange> looks;

    double Step() const { return f.game.engine.FixedStep(); }
    double Now() const { return f.game.engine.time.time; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            f.game.Tick();
            WatchLooks();
        }
    }
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    // Drops the group of tray slot `slot` on the cell through the real pointer, then lets the
    // landing and the board's resolution play out.
    void Drop(int slot, engine::Vec2i at) {
        f.pointer.PressWorld(f.camera(), f.SlotPoint(slot)).MoveToWorld(f.camera(), f.CellPoint(at.x, at.y), 8).Hold(1).Release();
        while (!f.pointer.idle()) Tick();
        // Not "no tween playing": the hand loops for as long as a step waits.
        TickUntil([&] { return f.game.content().hatEventSo.placingHatGroups.empty() && !f.board().IsResolving(); });
    }

    bool Disabled(const SingleGrid& cell) const {
        const engine::Material* disabled = f.game.content().stickmanMaterialsScriptableObject.stickmanDisabledMaterial;
        const auto& materials = cell.stickmanController->stickmanMeshRenderer->materials;
        return !materials.empty() && std::all_of(materials.begin(), materials.end(), [&](const engine::Material* m) { return m == disabled; });
    }
    std::vector<LookChange> LooksFrom(double time) const {
        std::vector<LookChange> out;
        for (const LookChange& c : looks)
            if (c.time >= time - 1e-9) out.push_back(c);
        return out;
    }

private:
    void WatchLooks() {
        const GridController* board = f.game.Find<GridController>();
        if (!board) return;
        for (const SingleGrid* cell : board->AllGridsList()) {
            const auto key = std::make_pair(cell->GetGridPosition().x, cell->GetGridPosition().y);
            const bool now = Disabled(*cell);
            auto [it, fresh] = _lastLook.emplace(key, now);
            if (fresh || it->second == now) continue;
            it->second = now;
            looks.push_back({cell->GetGridPosition(), now, Now()});
        }
    }
    std::map<std::pair<int, int>, bool> _lastLook;
};

}  // namespace game::testing
