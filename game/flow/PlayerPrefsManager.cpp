// PlayerPrefsManager.cpp -- saved keys, their defaults and the boolean encoding.
#include "game/flow/PlayerPrefsManager.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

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

int PlayerPrefsManager::GetLevel(const engine::Prefs& prefs) {
    // The counter starts at 0 and only grows; a damaged negative value reads as a fresh start.
    return std::max(prefs.GetInt(LevelKey, 0), 0);
}

int PlayerPrefsManager::IncreaseLevel(engine::Prefs& prefs, int increaseAmount) {
    // Summed wide and kept in 0 .. INT_MAX, so the last level a 32-bit counter can hold stays.
    const std::int64_t sum = static_cast<std::int64_t>(GetLevel(prefs)) + increaseAmount;
    const int level = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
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
