// FilePrefsStoreTest.cpp -- saved integers surviving a restart, damaged files read as absent
// keys and set aside, and a write cut short before its rename leaving the old file whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "engine/prefs/Prefs.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("milliner-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        path = dir / "milliner" / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The file as the store left it: a JSON object of integers.
    static std::map<std::string, int> OnDisk(const fs::path& p) {
        const auto doc = nlohmann::json::parse(ReadFile(p));
        EXPECT_TRUE(doc.is_object());
        std::map<std::string, int> out;
        for (auto it = doc.begin(); it != doc.end(); ++it) out[it.key()] = it.value().get<int>();
        return out;
    }
    int Warnings() const {
        int n = 0;
        for (const LogEntry& e : log.Entries()) n += e.level == LogLevel::Warning;
        return n;
    }
    fs::path Aside(int n) const { return fs::path(path.string() + ".damaged-" + std::to_string(n)); }

    fs::path dir, path;
    Log log;
};

}  // namespace

TEST_F(FilePrefs, ValuesSurviveAReopenAndTheFolderIsMadeOnFirstWrite) {
    {
        FilePrefsStore store(path, log);
        EXPECT_FALSE(store.Get("Level").has_value());  // a first run: no file, no warning
        store.Set("Level", 3);
        store.Set("AudioStatus", 0);
        store.Set("Gone", 9);
        store.Delete("Gone");
        store.Set("LevelLoopCount", -2);
    }
    FilePrefsStore reopened(path, log);
    const std::map<std::string, int> expected{{"AudioStatus", 0}, {"Level", 3}, {"LevelLoopCount", -2}};
    EXPECT_EQ(reopened.All(), expected);
    EXPECT_EQ(OnDisk(path), expected);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(FilePrefs, ADamagedFileReadsAsNoKeysIsSetAsideAndTheNextSaveIsGood) {
    struct DamageCase {
        const char* what;
        std::string content;  // empty: a directory stands where the file should be
        bool directory;
    };
    const DamageCase cases[] = {
        {"truncated JSON", R"({"Level": 12, "AudioSta)", false},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16), false},
        {"an empty file", "", false},
        {"an array, not an object", "[1, 2, 3]", false},
        {"a bare number", "42", false},
        {"an unreadable path (a folder)", "", true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        log.Clear();
        if (c.directory) {
            fs::create_directories(path / "inside");
        } else {
            WriteFile(path, c.content);
        }

        Prefs prefs;
        prefs.SetStore(std::make_unique<FilePrefsStore>(path, log));
        EXPECT_EQ(prefs.GetInt("Level", 0), 0);
        EXPECT_TRUE(prefs.All().empty());
        ASSERT_EQ(Warnings(), 1);
        EXPECT_TRUE(log.Contains(path.string()));
        // Kept aside untouched, out of the way of the next write.
        EXPECT_FALSE(fs::exists(path));
        ASSERT_TRUE(fs::exists(Aside(1)));
        if (!c.directory) {
            EXPECT_EQ(ReadFile(Aside(1)), c.content);
        }

        prefs.SetInt("Level", 5);
        EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 5}}));
        FilePrefsStore reopened(path, log);
        EXPECT_EQ(reopened.Get("Level"), 5);
        EXPECT_EQ(Warnings(), 1);
    }
}

TEST_F(FilePrefs, OnlyIntegerValuesAreReadAndTheIntegersBesideABadValueAreKept) {
    WriteFile(path, R"({"Level": 7, "Negative": -4, "AudioStatus": "on", "HapticStatus": 1.0,
                       "Huge": 99999999999, "DragDropTutorial": true, "LevelLoopCount": null,
                       "Nested": {"Level": 1}})");
    FilePrefsStore store(path, log);
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"Level", 7}, {"Negative", -4}}));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains("\"AudioStatus\""));
    EXPECT_TRUE(fs::exists(Aside(1)));

    store.Save();
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 7}, {"Negative", -4}}));
}

TEST_F(FilePrefs, AFileWithoutReadPermissionReadsAsNoKeys) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    WriteFile(path, R"({"Level": 4})");
    fs::permissions(path, fs::perms::none);
    FilePrefsStore store(path, log);
    EXPECT_FALSE(store.Get("Level").has_value());
    EXPECT_EQ(Warnings(), 1);
    store.Set("Level", 6);
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 6}}));
}

TEST_F(FilePrefs, EveryDamagedFileIsKeptNoneOverwritten) {
    WriteFile(path, "first damage");
    { FilePrefsStore store(path, log); }
    WriteFile(path, "second damage");
    { FilePrefsStore store(path, log); }
    EXPECT_EQ(ReadFile(Aside(1)), "first damage");
    EXPECT_EQ(ReadFile(Aside(2)), "second damage");
}

TEST_F(FilePrefs, AWriteStoppedBeforeItsRenameLeavesThePreviousFileWhole) {
    {
        FilePrefsStore store(path, log);
        store.Set("Level", 1);
        store.Set("AudioStatus", 1);
        store.beforeRename = [] { return false; };  // the process dies here
        store.Set("Level", 2);
        EXPECT_EQ(store.Get("Level"), 2);  // memory has it; the disk does not
    }
    EXPECT_TRUE(fs::exists(path.string() + ".tmp"));  // the abandoned temporary file
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"AudioStatus", 1}, {"Level", 1}}));

    FilePrefsStore restarted(path, log);
    EXPECT_EQ(restarted.Get("Level"), 1);
    restarted.Set("Level", 3);
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"AudioStatus", 1}, {"Level", 3}}));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(FilePrefs, AFolderThatCannotBeMadeIsLoggedOnceAndPlayGoesOnFromMemory) {
    WriteFile(dir / "milliner", "a file where the folder should be");
    FilePrefsStore store(path, log);
    store.Set("Level", 1);
    store.Set("Level", 2);
    store.Save();
    EXPECT_EQ(store.Get("Level"), 2);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains("prefs: not saved"));
}

TEST(FilePrefsDefaultPath, FollowsXdgDataHomeThenHome) {
    struct PathCase {
        const char* xdg;
        const char* home;
        const char* path;
    };
    const PathCase cases[] = {
        {"/data/u", "/home/u", "/data/u/milliner/prefs.json"},
        {"", "/home/u", "/home/u/.local/share/milliner/prefs.json"},
        {nullptr, "/home/u", "/home/u/.local/share/milliner/prefs.json"},
        {"relative/data", "/home/u", "/home/u/.local/share/milliner/prefs.json"},
        {nullptr, nullptr, "milliner/prefs.json"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(FilePrefsStore::DefaultPath(c.xdg, c.home), fs::path(c.path))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}
