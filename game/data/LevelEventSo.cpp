// LevelEventSo.cpp -- the level channel's raises that report to the publisher services.
#include "game/data/LevelEventSo.hpp"

#include "game/flow/PlayerPrefsManager.hpp"
#include "game/services/PublisherServices.hpp"

namespace game {

namespace {
// Each of the three raises goes through Report before invoking its own event, so the publisher
// gets the level as saved at that moment, before a listener can change it.
void Report(const LevelEventSo& channel, LevelReport kind) {
    // With either pointer unset the report is skipped, but the caller still invokes its event.
    if (!channel.publisherServices || !channel.prefs) return;
    channel.publisherServices->ReportLevel(kind, PlayerPrefsManager::GetLevel(*channel.prefs));
}
}  // namespace

void LevelEventSo::InvokeOnLevelStarted() const {
    Report(*this, LevelReport::Started);
    OnLevelStarted.Invoke();
}

void LevelEventSo::InvokeOnLevelCompleted() const {
    Report(*this, LevelReport::Completed);
    OnLevelCompleted.Invoke();
}

void LevelEventSo::InvokeOnLevelFailed() const {
    Report(*this, LevelReport::Failed);
    OnLevelFailed.Invoke();
}

}  // namespace game
