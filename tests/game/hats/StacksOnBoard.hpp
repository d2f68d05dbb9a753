// StacksOnBoard.hpp -- the game scene on a small 2 x 2 board with known animation timings,
// stacks put straight onto cells, and a recorder of channel events with their game times.
// Shared by the transfer, merge and goal tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/haptics/RecordingHapticsBackend.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/data/HatGroupProperties.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "tests/support/ContentFixtures.hpp"
#include "tests/support/GameHarness.hpp"

namespace game::testing {

// Timings chosen as whole frames at 60 frames a second, and apart from each other.
inline HatAnimationsSo TestTimings() {
    HatAnimationsSo a;
    a.hatTransferJumpForce = 1.0f;
    a.transferDurationPerHat = 0.5f;
    a.transferDelayPerHat = 0.1f;
    a.transferEase = engine::Ease::OutQuad;
    a.scaleDownDurationForReqSlot = 0.2f;
    a.scaleDownEaseForReqSlot = engine::Ease::Linear;
    a.hatImgScaleUpDurationForReqSlot = 0.1f;
    a.delayPerHatForReqSlot = 0.05f;
    a.hatImgMovementDurationInterval = {0.3f, 0.6f};
    a.hatImgMovementEaseForReqSlot = engine::Ease::Linear;
    a.hatMergeWithScaleDuration = 0.3f;
    a.hatMergeWithScaleDelayPerHat = 0.1f;
    a.hatPlacementDuration = 0.2f;
    a.hatPlacementDelayPerHat = 0.05f;
    a.hatPlacementEase = engine::Ease::Linear;
    return a;
}

// Eleven hat pictures, one colour each (level l has red = l / 10).
inline void AddHatPictures(GameContent& content) {
    for (int level = 0; level <= 10; ++level) {
        auto sprite = std::make_unique<SpriteAsset>();
        sprite->name = "hat_" + std::to_string(level);
        sprite->color = {static_cast<float>(level) / 10.0f, 0.5f, 0.25f, 1.0f};
        content.hatPropertiesSo.hatSprites.push_back(sprite.get());
        content.sprites[sprite->name] = std::move(sprite);
    }
}

inline std::unique_ptr<GameContent> StacksContent(std::vector<LevelRequirement> goals) {
    auto content = EmptyContent();
    AddLevel(*content, "stacks", std::move(goals));
    content->hatAnimationsSo = TestTimings();
    AddHatPictures(*content);
    content->uiEventSo.transitionColor = {0.2f, 0.1f, 0.3f, 1.0f};
    return content;
}

// Bottom to top, one entry per run of equal levels.
inline HatGroupProperties Describe(const std::vector<int>& levels) {
    HatGroupProperties p;
    for (int level : levels) {
        if (!p.hatLevels.empty() && p.hatLevels.back().level == level) {
            ++p.hatLevels.back().count;
        } else {
            p.hatLevels.push_back({level, 1});
        }
    }
    return p;
}

inline std::vector<int> Levels(const HatGroup& group) {
    std::vector<int> out;
    for (const SingleHat* hat : group.HatList()) out.push_back(hat->Level());
    return out;
}

// Subscribes a recorder to one event and records the game time of every raise; unsubscribes
// when it goes, because the channels outlive it.
template <class... Args>
class EventTimes {
public:
    EventTimes(engine::Engine& engine, ChannelEvent<Args...>& event) : _engine(engine), _event(event) {
        _event.Subscribe(this, HandlerId::Tag(this), [this](Args... args) {
            times.push_back(_engine.time.time);
            if (onRaise) onRaise(args...);
        });
    }
    EventTimes(const EventTimes&) = delete;
    EventTimes& operator=(const EventTimes&) = delete;
    ~EventTimes() { _event.Unsubscribe(this, HandlerId::Tag(this)); }

    int count() const { return static_cast<int>(times.size()); }
    std::vector<double> times;
    std::function<void(Args...)> onRaise;

private:
    engine::Engine& _engine;
    ChannelEvent<Args...>& _event;
};

struct StacksOnBoard {
    static constexpr double kFrame = 1.0 / 60.0;

    GameHarness game;

    explicit StacksOnBoard(std::vector<LevelRequirement> goals = {}) : game(StacksContent(std::move(goals))) {
        game.Load();
        game.Tick(3);  // the board is built one frame after start-up
    }

    engine::Engine& engine() { return game.engine; }
    double Now() const { return game.engine.time.time; }
    GridController& Board() const { return *game.Find<GridController>(); }
    SingleGrid& Cell(std::size_t i) const { return *Board().AllGridsList().at(i); }
    ObjectPoolingManager& Pools() const { return *ObjectPoolingManager::Instance; }

    // A group from the pool holding `levels` (bottom to top), not on the board.
    HatGroup& Loose(const std::vector<int>& levels) const {
        HatGroup& group = Pools().GetHatGroup();
        group.gameObject().SetActive(true);
        group.GenerateHatsWithData(Describe(levels));
        return group;
    }
    // A group standing on cell `cell` with its hats in place, as a finished placement leaves it.
    HatGroup& Put(std::size_t cell, const std::vector<int>& levels) const {
        HatGroup& group = Loose(levels);
        SingleGrid& c = Cell(cell);
        group.transform().SetParent(c.stickmanController->GetHatParentTransform(), false);
        group.transform().SetLocalPosition(engine::Vec3(0.0f));
        group.transform().SetLocalEulerAngles(engine::Vec3(0.0f));
        group.transform().SetLocalScale(engine::Vec3(1.0f));
        group.ReOrderHats();
        group.SetCurrentGrid(&c);
        c.SetPlacedHatGroup(&group);
        return group;
    }

    // Ticks until the goal bar has opened and the level has started.
    void OpenBar() {
        EventTimes<> started(game.engine, game.content().levelEventSo.OnLevelStarted);
        ASSERT_TRUE(game.TickUntil([&] { return started.count() > 0; }, 600)) << "the level never started";
    }

    // Ticks until `task` is done (at most `maxFrames`).
    template <class T>
    bool Finish(const engine::Task<T>& task, int maxFrames = 600) {
        return game.TickUntil([&] { return task.done(); }, maxFrames);
    }

    engine::RecordingAudioBackend& Sounds() const { return *game.engine.audio.recording(); }
    engine::RecordingHapticsBackend& Haptics() const { return *game.engine.haptics.recording(); }
    std::vector<double> PopTimes() const {
        std::vector<double> out;
        for (const auto& play : Sounds().plays())
            if (play.clip == "pop") out.push_back(play.time);
        return out;
    }
    int HapticCount(engine::HapticPreset preset) const {
        int n = 0;
        for (engine::HapticPreset p : Haptics().plays()) n += p == preset;
        return n;
    }
    void ClearRecordings() const {
        Sounds().Clear();
        Haptics().Clear();
    }
    bool InHatPool(const SingleHat* hat) const {
        for (const SingleHat* h : Pools().FreeHats())
            if (h == hat) return true;
        return false;
    }
    bool InGroupPool(const HatGroup* group) const {
        for (const HatGroup* g : Pools().FreeHatGroups())
            if (g == group) return true;
        return false;
    }
};

}  // namespace game::testing
