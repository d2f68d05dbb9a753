// PublisherServices.cpp -- report names and finding the running game's services.
#include "game/services/PublisherServices.hpp"

#include "engine/core/Assets.hpp"

namespace game {

const char* LevelReportName(LevelReport kind) {
    switch (kind) {
        case LevelReport::Started: return "level_started";
        case LevelReport::Completed: return "level_completed";
        case LevelReport::Failed: return "level_failed";
    }
    return "level_unknown";
}

PublisherServices* PublisherServices::Find(const engine::Assets& assets) { return assets.Find<PublisherServices>(kAssetName); }

}  // namespace game
