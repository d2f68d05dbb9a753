// PlayerPrefsManager.hpp -- the player's progress and settings in the persistent store: level
// counter, loop count, sound and haptic switches, tutorial flag. No state of its own; the
// store is the state, and nothing else in the game touches it.
//
// Booleans are stored as 1 and 0 and read as true only for exactly 1.
#pragma once

namespace engine {
class Prefs;
}

namespace game {

class PlayerPrefsManager {
public:
    static constexpr const char* LevelKey = "Level";
    static constexpr const char* AudioStatusKey = "AudioStatus";
    static constexpr const char* HapticStatusKey = "HapticStatus";
    static constexpr const char* DragDropTutorialKey = "DragDropTutorial";
    static constexpr const char* LevelLoopCountKey = "LevelLoopCount";

    // Zero-based: how many levels the player has completed; never negative.
    static int GetLevel(const engine::Prefs& prefs);
    // Stores the level plus `increaseAmount` (kept within 0 .. INT_MAX) and returns it.
    static int IncreaseLevel(engine::Prefs& prefs, int increaseAmount);

    static bool GetAudioStatus(const engine::Prefs& prefs);
    static void SetAudioStatus(engine::Prefs& prefs, bool status);
    static bool GetHapticStatus(const engine::Prefs& prefs);
    static void SetHapticStatus(engine::Prefs& prefs, bool status);
    static bool GetDragDropTutorialStatus(const engine::Prefs& prefs);
    static void SetDragDropTutorialStatus(engine::Prefs& prefs, bool status);

    static int GetLevelLoopCount(const engine::Prefs& prefs);
    static void SetLevelLoopCount(engine::Prefs& prefs, int newLoopCount);
};

}  // namespace game
