// PublisherServices.hpp -- what the game needs of the publisher's services: analytics reports
// of the level's start, completion and failure, and integer tuning values by key.
//
// The game relies on no result of a report. A tuning value absent from the configuration is
// the caller's default.
#pragma once

#include <string>

namespace engine {
class Assets;
}

namespace game {

enum class LevelReport { Started, Completed, Failed };

// "level_started", "level_completed", "level_failed".
const char* LevelReportName(LevelReport kind);

class PublisherServices {
public:
    virtual ~PublisherServices() = default;
    virtual void ReportLevel(LevelReport kind, int level) = 0;
    virtual int GetRemoteInt(const std::string& key, int defaultValue) const = 0;

    // The services of a running game live in its asset database, outliving scenes.
    static constexpr const char* kAssetName = "PublisherServices";
    static PublisherServices* Find(const engine::Assets& assets);
};

}  // namespace game
