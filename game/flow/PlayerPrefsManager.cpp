// PlayerPrefsManager.cpp -- saved keys, their defaults and the boolean encoding.
#include "game/flow/PlayerPrefsManager.hpp"

#include "engine/prefs/Prefs.hpp"

namespace game {

namespace {
bool GetBool(const engine::Prefs& prefs, const char* key, bool defaultValue) {
    return prefs.GetInt(key, defaultValue ? 1 : 0) == 1;
}
// Every write is made durable at once: progress must survive the app being killed.
void Store(engine::Prefs& prefs, const char* key, int value) {
    prefs.SetInt(key, value);
    prefs.Save();
}
}  // namespace

int PlayerPrefsManager::GetLevel(const engine::Prefs& prefs) { return prefs.GetInt(LevelKey, 0); }

int PlayerPrefsManager::IncreaseLevel(engine::Prefs& prefs, int increaseAmount) {
    const int level = GetLevel(prefs) + increaseAmount;
    Store(prefs, LevelKey, level);
    return level;
}

bool PlayerPrefsManager::GetAudioStatus(const engine::Prefs& prefs) { return GetBool(prefs, AudioStatusKey, true); }
void PlayerPrefsManager::SetAudioStatus(engine::Prefs& prefs, bool status) { Store(prefs, AudioStatusKey, status ? 1 : 0); }

bool PlayerPrefsManager::GetHapticStatus(const engine::Prefs& prefs) { return GetBool(prefs, HapticStatusKey, true); }
void PlayerPrefsManager::SetHapticStatus(engine::Prefs& prefs, bool status) { Store(prefs, HapticStatusKey, status ? 1 : 0); }

bool PlayerPrefsManager::GetDragDropTutorialStatus(const engine::Prefs& prefs) {
    return GetBool(prefs, DragDropTutorialKey, false);
}
void PlayerPrefsManager::SetDragDropTutorialStatus(engine::Prefs& prefs, bool status) {
    Store(prefs, DragDropTutorialKey, status ? 1 : 0);
}

int PlayerPrefsManager::GetLevelLoopCount(const engine::Prefs& prefs) { return prefs.GetInt(LevelLoopCountKey, 0); }
void PlayerPrefsManager::SetLevelLoopCount(engine::Prefs& prefs, int newLoopCount) {
    Store(prefs, LevelLoopCountKey, newLoopCount);
}

}  // namespace game
