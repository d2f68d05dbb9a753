// FilePrefsStoreTest.cpp -- saved integers surviving a restart, damaged files set aside and
// recovered from the last good copy, paths that are not ours left alone, and a write cut
// short before its rename leaving the old file whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "engine/prefs/Prefs.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs FilePrefsStore against real files in a temporary folder and compares three things: what the
// store answers from memory, what is on disk, and how many warnings reached the log. A test
// usually plants or saves a file, opens a store on it, then opens a second one to stand for a
// restart. The constructor does the loading, setting aside and recovery, while Set writes through
// to disk, so the order of scopes and writes matters. The fixture's path and log are shared by the
// stores of a test, so warnings add up until Clear.
class FilePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("milliner-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir);
        // The file sits one folder below dir, so that folder can be missing, or be blocked by a
        // plain file, without touching dir itself.
        path = dir / "milliner" / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the text is flushed and the file closed by the end of this
        // statement, before a store opens it.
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
        // parse throws on malformed text, so a half-written file fails the test here instead of
        // reading as empty.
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
    // Temporary files of the prefs file left in its folder.
    int Temporaries() const {
        int n = 0;
        // With an error code, a missing folder gives an empty range and a count of 0 instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(path.parent_path(), ec))
            n += e.path().filename().string().rfind(".prefs.json.tmp-", 0) == 0;
        return n;
    }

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
    // The first store is gone by now, so these values can only have come from disk. "Gone" was set
    // and then deleted, and must not come back.
    FilePrefsStore reopened(path, log);
    const std::map<std::string, int> expected{{"AudioStatus", 0}, {"Level", 3}, {"LevelLoopCount", -2}};
    EXPECT_EQ(reopened.All(), expected);
    EXPECT_EQ(OnDisk(path), expected);
    // The copy is level with the file after the last save, not one save behind it.
    EXPECT_EQ(OnDisk(FilePrefsStore::LastGoodPath(path)), expected);
    EXPECT_EQ(Temporaries(), 0);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(FilePrefs, ADamagedFileReadsAsNoKeysIsSetAsideAndTheNextSaveIsGood) {
    struct DamageCase {
        const char* what;
        // A std::string, not a C string, because one case holds zero bytes that would otherwise
        // end it early.
        std::string content;
    };
    const DamageCase cases[] = {
        {"truncated JSON", R"({"Level": 12, "AudioSta)"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16)},
        {"an empty file", ""},
        {"an array, not an object", "[1, 2, 3]"},
        {"a bare number", "42"},
        {"a key given twice", R"({"Level": 3, "Level": 9})"},
        {"a number beyond double range", R"({"Level": 1e309})"},
        {"nested far too deep", "{\"Level\": " + std::string(5000, '[') + std::string(5000, ']') + "}"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty folder for each case: no last good copy to recover from, and set-aside numbers
        // that start at 1 again.
        fs::remove_all(dir);
        log.Clear();
        WriteFile(path, c.content);

        Prefs prefs;
        prefs.SetStore(std::make_unique<FilePrefsStore>(path, log));
        EXPECT_EQ(prefs.GetInt("Level", 0), 0);
        // The 0 above is also the default passed to GetInt, so it is the empty map that shows no
        // key was read.
        EXPECT_TRUE(prefs.All().empty());
        ASSERT_EQ(Warnings(), 1);
        EXPECT_TRUE(log.Contains(path.string()));
        // Kept aside untouched, out of the way of the next write.
        EXPECT_FALSE(fs::exists(path));
        ASSERT_TRUE(fs::exists(Aside(1)));
        EXPECT_EQ(ReadFile(Aside(1)), c.content);

        prefs.SetInt("Level", 5);
        EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 5}}));
        FilePrefsStore reopened(path, log);
        EXPECT_EQ(reopened.Get("Level"), 5);
        // Still the one warning from the first load: the file saved after the damage opens without
        // another.
        EXPECT_EQ(Warnings(), 1);
    }
}

TEST_F(FilePrefs, OnlyWholeNumbersThatFitAreReadAndTheOnesBesideABadValueAreKept) {
    // A float with no fraction is taken, so 1.0 reads as 1. The numbers are picked at the edges:
    // -2147483649 is one below the lowest 32-bit int, and 18446744073709551615 would turn into -1
    // if it were simply narrowed.
    WriteFile(path, R"({"Level": 7, "Negative": -4, "AudioStatus": "on", "HapticStatus": 1.0,
                       "Huge": 99999999999, "DragDropTutorial": true, "LevelLoopCount": null,
                       "Nested": {"Level": 1}, "Half": 2.5, "Wraps": 18446744073709551615,
                       "Low": -2147483649})");
    FilePrefsStore store(path, log);
    const std::map<std::string, int> whole{{"HapticStatus", 1}, {"Level", 7}, {"Negative", -4}};
    EXPECT_EQ(store.All(), whole);
    EXPECT_EQ(Warnings(), 1);
    for (const char* key : {"\"AudioStatus\"", "\"Huge\"", "\"Half\"", "\"Wraps\"", "\"Low\""}) EXPECT_TRUE(log.Contains(key)) << key;
    // The file is kept aside even though some of its keys were usable, so the rejected values are
    // not lost.
    EXPECT_TRUE(fs::exists(Aside(1)));

    // After the save the file holds just the three accepted keys; the rejected ones are not
    // carried over.
    store.Save();
    EXPECT_EQ(OnDisk(path), whole);
}

TEST_F(FilePrefs, AFileWithoutReadPermissionReadsAsNoKeys) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    WriteFile(path, R"({"Level": 4})");
    fs::permissions(path, fs::perms::none);
    FilePrefsStore store(path, log);
    EXPECT_FALSE(store.Get("Level").has_value());
    EXPECT_EQ(Warnings(), 1);
    // Moving or replacing a file takes write permission on its folder, not on the file, so the
    // save works although the old file could not be read.
    store.Set("Level", 6);
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 6}}));
}

TEST_F(FilePrefs, EveryDamagedFileIsKeptNoneOverwritten) {
    WriteFile(path, "first damage");
    { FilePrefsStore store(path, log); }
    // Opening the first store moved the damaged file away, so this makes a new file at the path.
    // The second store must then pick number 2, since 1 is taken.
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
        // The hook is asked between writing the temporary file and renaming it over the real one.
        // False stops the save there, so the path still names the old file.
        store.beforeRename = [] { return false; };  // the process dies here
        store.Set("Level", 2);
        EXPECT_EQ(store.Get("Level"), 2);  // memory has it; the disk does not
    }
    EXPECT_EQ(Temporaries(), 0);
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"AudioStatus", 1}, {"Level", 1}}));

    FilePrefsStore restarted(path, log);
    // Level 2 never got as far as the rename, so a restart sees the last completed save.
    EXPECT_EQ(restarted.Get("Level"), 1);
    restarted.Set("Level", 3);
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"AudioStatus", 1}, {"Level", 3}}));
    EXPECT_EQ(Temporaries(), 0);
    // A save cut short is not damage: the old file was whole all along, so nothing is logged.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(FilePrefs, AFolderThatCannotBeMadeIsLoggedOnceAndPlayGoesOnFromMemory) {
    // A plain file in the folder's place makes creating the folder fail for root too, which taking
    // away permissions would not.
    WriteFile(dir / "milliner", "a file where the folder should be");
    FilePrefsStore store(path, log);
    store.Set("Level", 1);
    store.Set("Level", 2);
    store.Save();
    EXPECT_EQ(store.Get("Level"), 2);
    // Two Sets and a Save all fail to reach the disk, yet the log gets one line rather than one
    // for each try.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains("prefs: not saved"));
}

TEST(FilePrefsDefaultPath, FollowsXdgDataHomeThenHome) {
    struct PathCase {
        const char* xdg;
        const char* home;
        const char* path;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty and relative values all
    // fall back to .local/share under the home folder. With neither set, the path is relative to
    // the working directory.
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

namespace {

// A process id that has just ended (a child that exits at once).
pid_t DeadPid() {
    const pid_t child = ::fork();
    // _exit skips exit handlers and stream flushing, so the child does not repeat output or
    // cleanup that belongs to the test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait has reaped the child. Without it a zombie would remain, and its id would still look
    // like a running process.
    return child;
}

}  // namespace

TEST_F(FilePrefs, ADamagedFileIsRecoveredFromItsLastGoodCopyWithOneWarning) {
    const std::string good = "{\n  \"AudioStatus\": 0,\n  \"Level\": 5\n}\n";
    // The mistyped case is valid JSON with a string for Level. Without a copy such a key is
    // dropped; here Level must come back as 5. The half-written case keeps 12 characters, which
    // ends inside the first key, and fills up with zero bytes.
    const std::pair<const char*, std::string> damage[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"mistyped", R"({"AudioStatus": 0, "Level": "5"})"},
        {"half-written, zeros after", good.substr(0, 12) + std::string(20, '\0')},
        {"a key given twice", R"({"Level": 5, "Level": 0})"},
        {"empty", ""},
    };
    for (const auto& [what, text] : damage) {
        SCOPED_TRACE(what);
        fs::remove_all(dir);
        log.Clear();
        {
            FilePrefsStore store(path, log);
            store.Set("AudioStatus", 0);
            // The last save before the damage, so the good copy must hold both keys and not just
            // the first.
            store.Set("Level", 5);
        }
        WriteFile(path, text);
        FilePrefsStore reopened(path, log);
        EXPECT_EQ(reopened.All(), (std::map<std::string, int>{{"AudioStatus", 0}, {"Level", 5}}));
        ASSERT_EQ(Warnings(), 1);
        EXPECT_TRUE(log.Contains("recovered from its last good copy"));
        EXPECT_EQ(ReadFile(Aside(1)), text);
        // Put back in place at once: the next start reads clean.
        FilePrefsStore again(path, log);
        EXPECT_EQ(again.Get("Level"), 5);
        // The count has not moved since the recovery, so the third open found a sound file at the
        // path.
        EXPECT_EQ(Warnings(), 1);
    }
}

TEST_F(FilePrefs, OnlyTheNewestDamagedFilesAreKept) {
    // Each pass plants a new bad file, and opening the store sets it aside under the next number.
    for (int i = 1; i <= 5; ++i) {
        WriteFile(path, "damage " + std::to_string(i));
        FilePrefsStore store(path, log);
    }
    // Numbers go on rising as old files are removed. Were 3 kept, 5 - 3 = 2, so 1 and 2 would be
    // gone and 3, 4 and 5 left.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(fs::exists(Aside(n)), n > 5 - FilePrefsStore::kKeptDamagedFiles) << n;
    EXPECT_EQ(ReadFile(Aside(5)), "damage 5");
}

TEST_F(FilePrefs, APathThatIsNotARegularFileIsLeftAloneAndPlayGoesOnFromMemory) {
    struct NotOurs {
        const char* what;
        std::function<void()> make;
        const char* said;
    };
    const fs::path target = dir / "elsewhere.json";
    // The kind of path has to be known before it is read: a plain open of a FIFO for reading waits
    // until some writer appears, and reading through a link would take in a file that belongs to
    // someone else.
    std::vector<NotOurs> cases = {
        {"a folder", [&] { fs::create_directories(path / "inside"); }, "is a folder"},
        {"a link to a file", [&] { WriteFile(target, R"({"Level": 8})"); fs::create_symlink(target, path); }, "is a symbolic link"},
        {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", path); }, "is a symbolic link"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a FIFO"},
    };
    // Only root can make a device node; as root a rename would have moved it.
    if (::geteuid() == 0)
        cases.push_back({"a device node", [&] { ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0); }, "is a device"});
    for (const NotOurs& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not what it points to, so /dev/null is untouched between
        // cases.
        fs::remove_all(dir);
        fs::create_directories(path.parent_path());
        log.Clear();
        c.make();
        // symlink_status looks at the path without following it. Plain status would report the
        // target's type and miss a link replaced by a regular file.
        const auto before = fs::symlink_status(path).type();
        {
            FilePrefsStore store(path, log);
            EXPECT_TRUE(store.All().empty());
            store.Set("Level", 2);
            EXPECT_EQ(store.Get("Level"), 2);
        }
        ASSERT_EQ(Warnings(), 1);
        EXPECT_TRUE(log.Contains(c.said)) << log.Entries().front().text;
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_FALSE(fs::exists(Aside(1)));
        // Only the case that links to a regular file creates the target. Its text must be
        // unchanged, which shows that Set did not write through the link.
        if (fs::exists(target)) {
            EXPECT_EQ(ReadFile(target), R"({"Level": 8})");
        }
        EXPECT_EQ(Temporaries(), 0);
    }
}

TEST_F(FilePrefs, TemporariesAreFreshAndStaleOnesOfDeadWritersAreRemoved) {
    fs::create_directories(path.parent_path());
    const fs::path victim = dir / "victim";
    WriteFile(victim, "not the store's");
    // The name older builds wrote through, planted as a link: never opened now.
    fs::create_symlink(victim, path.string() + ".tmp");
    const std::string prefix = (path.parent_path() / ".prefs.json.tmp-").string();
    const std::string dead = std::to_string(DeadPid());
    // The name carries the writer's process id and then 16 hex digits; the id is what tells a
    // stale file from one in use.
    WriteFile(prefix + dead + "-0123456789abcdef", "left by a crash");
    fs::create_symlink(victim, prefix + dead + "-fedcba9876543210");           // not a regular file: left alone
    // The parent process outlives this test, so its id stands for a writer that is still running.
    WriteFile(prefix + std::to_string(::getppid()) + "-00000000000000aa", "a live writer's");  // still running

    FilePrefsStore store(path, log);
    store.Set("Level", 1);
    // Both planted links point here, so a write through either would have changed this text.
    EXPECT_EQ(ReadFile(victim), "not the store's");
    EXPECT_FALSE(fs::exists(prefix + dead + "-0123456789abcdef"));
    EXPECT_TRUE(fs::is_symlink(prefix + dead + "-fedcba9876543210"));
    EXPECT_TRUE(fs::exists(prefix + std::to_string(::getppid()) + "-00000000000000aa"));
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 1}}));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(FilePrefs, ALastGoodCopyThatIsNotOursIsLeftAloneWithOneWarningAndTheKeysAreStillSaved) {
    // A folder with something inside cannot be replaced by renaming a file over it, so the copy
    // can't be made, while the prefs file beside it still can.
    fs::create_directories(FilePrefsStore::LastGoodPath(path) / "inside");
    {
        FilePrefsStore store(path, log);
        store.Set("Level", 1);
        store.Set("Level", 2);
    }
    EXPECT_EQ(OnDisk(path), (std::map<std::string, int>{{"Level", 2}}));
    EXPECT_TRUE(fs::is_directory(FilePrefsStore::LastGoodPath(path) / "inside"));
    // Two saves, one warning: the failed copy is reported once and does not stop the main file
    // from being written.
    ASSERT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains("no last good copy kept"));
}
