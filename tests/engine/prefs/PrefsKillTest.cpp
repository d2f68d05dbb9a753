// PrefsKillTest.cpp -- the saved keys survive a kill at any moment: a child raises "Level" as
// fast as it can and is killed at random points, a few hundred times; after every kill the file
// loads clean, holds every save that had returned, and the level never goes backwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "tests/support/KillLoop.hpp"

using namespace engine;
namespace fs = std::filesystem;

TEST(PrefsKill, EveryKillLeavesAFileThatLoadsWithNoProgressLost) {
    const fs::path dir = fs::temp_directory_path() / ("milliner-prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path path = dir / "prefs.json";
    int previous = 0, kills = 0, killedMidWrite = 0;
    testsupport::KillLoop(
        testsupport::KillRounds(300), 18, 30000,
        [&](const std::function<void(std::int64_t)>& report) {
            Log log;
            FilePrefsStore store(path, log);
            int level = store.Get("Level").value_or(0);
            for (;;) {
                store.Set("Level", ++level);
                store.Set("LevelLoopCount", level / 12);  // a second key, so a file holds more than one value
                report(level);
            }
        },
        [&](std::int64_t lastSaved) {
            ++kills;
            Log log;
            FilePrefsStore reopened(path, log);
            const int level = reopened.Get("Level").value_or(0);
            EXPECT_TRUE(log.Entries().empty()) << "kill " << kills << ": " << log.Entries().front().text;
            EXPECT_GE(level, previous) << "kill " << kills << ": progress went backwards";
            if (lastSaved >= 0) {
                EXPECT_GE(level, lastSaved) << "kill " << kills << ": a save that had returned was lost";
                EXPECT_LE(level, lastSaved + 1) << "kill " << kills;
            }
            killedMidWrite += lastSaved >= 0 && level == lastSaved + 1;
            previous = level;
            return !::testing::Test::HasFailure();
        });
    // The temporaries of killed writers do not pile up: the next write clears them.
    Log log;
    FilePrefsStore last(path, log);
    last.Set("Level", previous + 1);
    int temporaries = 0;
    for (const auto& e : fs::directory_iterator(dir)) temporaries += e.path().filename().string().rfind(".prefs.json.tmp-", 0) == 0;
    EXPECT_EQ(temporaries, 0);
    EXPECT_GT(previous, 0) << "no child ever saved: the kills came too early to test anything";
    RecordProperty("kills", kills);
    RecordProperty("levelReached", previous);
    std::printf("prefs kill test: %d kills, level reached %d, %d kills between a write and its report\n", kills, previous, killedMidWrite);
    fs::remove_all(dir);
}
