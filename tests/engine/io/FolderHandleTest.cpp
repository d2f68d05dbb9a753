// FolderHandleTest.cpp -- reading through an open folder answers only for a regular file that
// stands plainly inside it; every other entry is left to the path-based reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/io/FolderHandle.hpp"
#include "engine/io/RegularFile.hpp"
#include "tests/support/ScratchFolder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder holding the file "f" ("ok") and the empty folder "sub".
struct Scratch : testsupport::ScratchFolder {
    Scratch() : ScratchFolder("folder") {
        fs::create_directories(dir / "sub");
        std::ofstream(dir / "f") << "ok";
    }
};

struct EntryCase {
    const char* what;
    std::function<std::string(const fs::path& dir)> make;  // the name to read
    bool read;                                             // true: read, holding "ok"
};

}  // namespace

TEST(FolderHandle, OnlyARegularFileStandingPlainlyInsideIsRead) {
    const EntryCase cases[] = {
        {"a file", [](const fs::path&) { return "f"; }, true},
        {"an empty file", [](const fs::path& d) { std::ofstream(d / "e"); return "e"; }, true},
        {"a link to a file beside it", [](const fs::path& d) { fs::create_symlink("f", d / "l"); return "l"; }, false},
        {"missing", [](const fs::path&) { return "nothing"; }, false},
        {"a folder", [](const fs::path&) { return "sub"; }, false},
        {"a FIFO (the open must not wait for a writer)", [](const fs::path& d) { ::mkfifo((d / "p").c_str(), 0600); return "p"; }, false},
        {"a file past the limit",
         [](const fs::path& d) { std::ofstream(d / "big"); fs::resize_file(d / "big", RegularFile::kMaxBytes + 1); return "big"; }, false},
        {"a path, not a name", [](const fs::path& d) { std::ofstream(d / "sub" / "g") << "ok"; return "sub/g"; }, false},
        {"the parent", [](const fs::path&) { return ".."; }, false},
        {"an empty name", [](const fs::path&) { return ""; }, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        const std::string name = c.make(scratch.dir);
        const FolderHandle folder = FolderHandle::Open(scratch.dir);
        ASSERT_TRUE(folder.IsOpen());
        const auto text = folder.ReadFile(name, RegularFile::kMaxBytes);
        ASSERT_EQ(text.has_value(), c.read);
        if (text) {
            EXPECT_EQ(*text, name == "e" ? "" : "ok");
        }
    }
}

TEST(FolderHandle, ASubFolderOpensOnlyWhenItIsNoLinkAndItsNamesAreListed) {
    Scratch scratch;
    std::ofstream(scratch.dir / "sub" / "a.json") << "{}";
    std::ofstream(scratch.dir / "sub" / "b") << "";
    fs::create_symlink("sub", scratch.dir / "linked");
    const FolderHandle root = FolderHandle::Open(scratch.dir);
    EXPECT_FALSE(root.Sub("linked").IsOpen());
    EXPECT_FALSE(root.Sub("f").IsOpen());
    EXPECT_FALSE(root.Sub("sub/..").IsOpen());
    // A link leading to the folder itself is followed: only what lies inside is held to no links.
    EXPECT_TRUE(FolderHandle::Open(scratch.dir / "linked").IsOpen());
    EXPECT_FALSE(FolderHandle::Open(scratch.dir / "f").IsOpen());

    const FolderHandle sub = root.Sub("sub");
    ASSERT_TRUE(sub.IsOpen());
    EXPECT_EQ(sub.ReadFile("a.json", RegularFile::kMaxBytes), "{}");
    for (int pass = 0; pass < 2; ++pass) {  // listing twice gives the whole list twice
        auto names = sub.Names();
        ASSERT_TRUE(names);
        std::sort(names->begin(), names->end());
        EXPECT_EQ(*names, (std::vector<std::string>{"a.json", "b"}));
    }
    EXPECT_FALSE(FolderHandle().Names());
    EXPECT_FALSE(FolderHandle().ReadFile("f", RegularFile::kMaxBytes));
}
