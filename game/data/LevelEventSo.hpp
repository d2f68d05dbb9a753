// LevelEventSo.hpp -- the level channel: generated, started, completed, failed.
//
// Started, completed and failed are reported to the publisher services with the saved level
// before any callback runs, even when nobody listens; generated is not reported.
#pragma once

#include "game/data/ChannelEvent.hpp"

namespace engine {
class Prefs;
}

namespace game {

struct LevelDataSo;
class PublisherServices;

class LevelEventSo {
public:
    ChannelEvent<LevelDataSo*> OnLevelGenerated;
    ChannelEvent<> OnLevelStarted;
    ChannelEvent<> OnLevelCompleted;
    ChannelEvent<> OnLevelFailed;

    // Where the reports go and where the saved level is read; set when the game is set up.
    PublisherServices* publisherServices = nullptr;
    engine::Prefs* prefs = nullptr;

    void InvokeOnLevelGenerated(LevelDataSo* levelDataSo) const { OnLevelGenerated.Invoke(levelDataSo); }
    void InvokeOnLevelStarted() const;
    void InvokeOnLevelCompleted() const;
    void InvokeOnLevelFailed() const;
};

}  // namespace game
