// AtomicFileTest.cpp -- a replace writes only a regular file of ours: anything else standing at
// the path is refused and left as it was, and no temporary file is left either way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives "", the same as an empty
// one, so the expected texts below are all non-empty and a missing file fails the comparison.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sorted because a directory iterator promises no order; without it two listings of an unchanged
// folder could differ.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Standing {
    const char* what;
    // Puts the entry under test at `target`. `victim` is an existing file beside it, which only
    // the link cases use.
    std::function<void(const fs::path& target, const fs::path& victim)> make;
    // A fragment to look for in the error, so a row need not spell out the whole message.
    const char* said;  // empty: replaced
};

}  // namespace

TEST(AtomicFile, OnlyARegularFileOrNothingIsReplaced) {
    std::vector<Standing> cases = {
        {"nothing", [](const fs::path&, const fs::path&) {}, ""},
        {"a regular file", [](const fs::path& t, const fs::path&) { std::ofstream(t) << "old"; }, ""},
        {"a link to a file", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); }, "is a symbolic link, not a regular file"},
        {"a dangling link", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v.string() + "-gone", t); }, "is a symbolic link"},
        {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, "is a folder, not a regular file"},
        {"a FIFO", [](const fs::path& t, const fs::path&) { ::mkfifo(t.c_str(), 0600); }, "is a FIFO (named pipe), not a regular file"},
    };
    // Making a device node takes privileges an ordinary user lacks, so this row runs only as root
    // and is absent from other runs.
    if (::geteuid() == 0)
        cases.push_back({"a device node", [](const fs::path& t, const fs::path&) { ::mknod(t.c_str(), S_IFCHR | 0600, ::makedev(1, 3)); },
                         "is a device, not a regular file"});
    for (const Standing& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test runs going on at the same time apart. All cases share this one
        // path, so each clears it first, which also removes what an aborted run left behind.
        const fs::path dir = fs::temp_directory_path() / ("milliner-atomic-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path target = dir / "target.json", victim = dir / "victim";
        // This is the file the link case points at. A replace that wrote through the link would
        // change this text, which is why it is read back after every case.
        std::ofstream(victim) << "not ours";
        c.make(target, victim);
        // symlink_status looks at the entry itself. A plain status would follow the link and
        // report a regular file, or nothing at all for the dangling one.
        const auto before = fs::symlink_status(target).type();
        // Taken after make, so the list already holds the entry under test and any extra name
        // later comes from the replace.
        const auto entriesBefore = Entries(dir);
        std::string error;
        const bool replaced = AtomicFile::Replace(target, "new", error);
        if (*c.said == '\0') {
            EXPECT_TRUE(replaced) << error;
            EXPECT_EQ(Read(target), "new");
        } else {
            EXPECT_FALSE(replaced);
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            EXPECT_EQ(fs::symlink_status(target).type(), before);
            EXPECT_EQ(Entries(dir), entriesBefore);  // no temporary left beside it
        }
        EXPECT_EQ(Read(victim), "not ours");
        fs::remove_all(dir);
    }
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheDefault) {
    // 0640 differs from the 0644 expected of a new file, so a replace that simply gave its result
    // the default mode would fail on "kept".
    const fs::path dir = fs::temp_directory_path() / ("milliner-atomic-mode-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "kept") << "old";
    ::chmod((dir / "kept").c_str(), 0640);
    std::string error;
    ASSERT_TRUE(AtomicFile::Replace(dir / "kept", "new", error)) << error;
    ASSERT_TRUE(AtomicFile::Replace(dir / "fresh", "new", error)) << error;
    // Zeroed so that a failed stat leaves mode 0, which matches neither expectation.
    struct stat kept {}, fresh {};
    ::stat((dir / "kept").c_str(), &kept);
    ::stat((dir / "fresh").c_str(), &fresh);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(kept.st_mode & 0777, 0640u);
    EXPECT_EQ(fresh.st_mode & 0777, 0644u);
    fs::remove_all(dir);
}
