// LocalPublisherServices.hpp -- the publisher services run inside the game: reports go to an
// in-memory recorder (and a file when asked), tuning comes from a local configuration.
#pragma once

#include "game/services/AnalyticsRecorder.hpp"
#include "game/services/PublisherServices.hpp"
#include "game/services/RemoteConfig.hpp"

namespace game {

class LocalPublisherServices final : public PublisherServices {
public:
    void ReportLevel(LevelReport kind, int level) override { _analytics.Record(kind, level); }
    int GetRemoteInt(const std::string& key, int defaultValue) const override { return _remote.Get(key, defaultValue); }

    AnalyticsRecorder& analytics() { return _analytics; }
    const AnalyticsRecorder& analytics() const { return _analytics; }
    RemoteConfig& remote() { return _remote; }

private:
    AnalyticsRecorder _analytics;
    RemoteConfig _remote;
};

}  // namespace game
