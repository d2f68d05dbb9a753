// PlayerPrefsManagerTest.cpp -- saved keys, their defaults and the exactly-1 boolean rule.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/Prefs.hpp"
#include "game/flow/PlayerPrefsManager.hpp"

namespace game {
namespace {

// Starts from an empty store; sound and haptics are on by default, while the tutorial counts as
// not yet done.
TEST(PlayerPrefsManager, FreshInstallDefaults) {
    engine::Prefs prefs;
    EXPECT_EQ(PlayerPrefsManager::GetLevel(prefs), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelLoopCount(prefs), 0);
    EXPECT_TRUE(PlayerPrefsManager::GetAudioStatus(prefs));
    EXPECT_TRUE(PlayerPrefsManager::GetHapticStatus(prefs));
    EXPECT_FALSE(PlayerPrefsManager::GetDragDropTutorialStatus(prefs));
    // Reading writes nothing.
    EXPECT_TRUE(prefs.All().empty());
}

// Pairs a stored key with its getter and setter, so all three booleans go through the same checks.
struct BooleanKey {
    const char* key;
    bool (*get)(const engine::Prefs&);
    void (*set)(engine::Prefs&, bool);
};

TEST(PlayerPrefsManager, BooleansReadTrueOnlyForExactlyOne) {
    const BooleanKey keys[] = {
        {"AudioStatus", &PlayerPrefsManager::GetAudioStatus, &PlayerPrefsManager::SetAudioStatus},
        {"HapticStatus", &PlayerPrefsManager::GetHapticStatus, &PlayerPrefsManager::SetHapticStatus},
        {"DragDropTutorial", &PlayerPrefsManager::GetDragDropTutorialStatus, &PlayerPrefsManager::SetDragDropTutorialStatus},
    };
    // Values such as 2, -1 and 11 would be true under a plain non-zero test, but here they read as
    // false.
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {11, false}};
    for (const BooleanKey& k : keys) {
        for (auto [value, expected] : stored) {
            SCOPED_TRACE(std::string(k.key) + " = " + std::to_string(value));
            // A new store for each value, so nothing from an earlier round can answer the read.
            engine::Prefs prefs;
            prefs.SetInt(k.key, value);
            EXPECT_EQ(k.get(prefs), expected);
        }
        engine::Prefs prefs;
        k.set(prefs, true);
        // The fallback -5 is neither 0 nor 1, so the check fails if the setter wrote nothing or
        // used another key.
        EXPECT_EQ(prefs.GetInt(k.key, -5), 1) << k.key;
        k.set(prefs, false);
        EXPECT_EQ(prefs.GetInt(k.key, -5), 0) << k.key;
    }
}

TEST(PlayerPrefsManager, IncreaseLevelStoresAndReturnsTheSum) {
    engine::Prefs prefs;
    prefs.SetInt("Level", 4);
    // The return value and the stored value are checked separately: 4 + 1 gives 5 in both, and the
    // next call goes on from there to 8.
    EXPECT_EQ(PlayerPrefsManager::IncreaseLevel(prefs, 1), 5);
    EXPECT_EQ(prefs.GetInt("Level"), 5);
    EXPECT_EQ(PlayerPrefsManager::IncreaseLevel(prefs, 3), 8);
    PlayerPrefsManager::SetLevelLoopCount(prefs, 2);
    EXPECT_EQ(prefs.GetInt("LevelLoopCount"), 2);
}

TEST(PlayerPrefsManager, ADamagedLevelReadsAsAFreshStartAndTheCounterNeverWraps) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // `stored` is put into the store directly, `read` is what GetLevel makes of it, and
    // `increased` is both returned and saved after adding `increase`.
    struct Case {
        int stored;
        int read;
        int increase;
        int increased;
    };
    // The sum starts from the level as read, so -1 plus 1 gives 1 and not 0. It is held between 0
    // and the largest int: 3 - 10 ends at 0, and kMax plus anything positive stays kMax.
    for (const Case& c : {Case{-1, 0, 1, 1}, Case{std::numeric_limits<int>::min(), 0, 1, 1}, Case{kMax - 1, kMax - 1, 1, kMax},
                          Case{kMax, kMax, 1, kMax}, Case{kMax, kMax, kMax, kMax}, Case{3, 3, -10, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.increase));
        engine::Prefs prefs;
        prefs.SetInt("Level", c.stored);
        EXPECT_EQ(PlayerPrefsManager::GetLevel(prefs), c.read);
        EXPECT_EQ(PlayerPrefsManager::IncreaseLevel(prefs, c.increase), c.increased);
        // The increase also replaces the damaged value in the store, so it does not survive the
        // next win.
        EXPECT_EQ(prefs.GetInt("Level"), c.increased);
    }
}

}  // namespace
}  // namespace game
