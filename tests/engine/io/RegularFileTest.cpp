// RegularFileTest.cpp -- what a path may name and what reading it answers: only a regular file
// within the size limit is read; everything else is refused at once with its reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/io/RegularFile.hpp"
#include "tests/support/ScratchFolder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct ReadCase {
    const char* what;
    // Creates what the case needs inside `dir` and returns the path to read, which may lie outside
    // it, as the device rows do.
    std::function<fs::path(const fs::path& dir)> make;
    // A fragment of the expected error.
    const char* reason;  // empty: read, holding "ok"
};

}  // namespace

TEST(RegularFile, OnlyARegularFileWithinTheLimitIsRead) {
    // The FIFO has no writer, so an ordinary blocking open would hang the test instead of failing
    // it. The oversized file is made by setting its length, with no content written; the limit is
    // 4 * 1024 * 1024 = 4194304 bytes, and one more gives the 4194305 in the message.
    const ReadCase cases[] = {
        {"a file", [](const fs::path& d) { std::ofstream(d / "f") << "ok"; return d / "f"; }, ""},
        {"a link to a file", [](const fs::path& d) { std::ofstream(d / "f") << "ok"; fs::create_symlink(d / "f", d / "l"); return d / "l"; }, ""},
        {"missing", [](const fs::path& d) { return d / "nothing"; }, "does not exist"},
        {"a folder", [](const fs::path& d) { return d; }, "is a folder, not a regular file"},
        {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "p").c_str(), 0600); return d / "p"; }, "is a FIFO (named pipe), not a regular file"},
        {"an endless device", [](const fs::path&) { return fs::path("/dev/urandom"); }, "is a device, not a regular file"},
        {"the null device", [](const fs::path&) { return fs::path("/dev/null"); }, "is a device, not a regular file"},
        {"a link loop", [](const fs::path& d) { fs::create_symlink(d / "b", d / "a"); fs::create_symlink(d / "a", d / "b"); return d / "a"; },
         "a symbolic link loop"},
        {"a name over 255 bytes", [](const fs::path& d) { return d / std::string(300, 'n'); }, "its name is too long"},
        {"a file past the limit", [](const fs::path& d) { std::ofstream(d / "big"); fs::resize_file(d / "big", RegularFile::kMaxBytes + 1); return d / "big"; },
         "is larger than the 4 MB limit for a file (4194305 bytes)"},
        {"an empty name", [](const fs::path&) { return fs::path(); }, "no file named"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because several rows use the same names: "f" is written by
        // both the plain file and the link row.
        const testsupport::ScratchFolder scratch("io");
        std::string error;
        const auto text = RegularFile::Read(c.make(scratch.dir), error);
        if (*c.reason == '\0') {
            // An assertion that stops the test, since the next line dereferences the result; the
            // rows after a failure here are not run.
            ASSERT_TRUE(text) << error;
            EXPECT_EQ(*text, "ok");
        } else {
            EXPECT_FALSE(text);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

// The table above reads a link to a file under the default options; here the same kind of link
// must be refused once followLinks is off.
TEST(RegularFile, ALinkIsRefusedWhenLinksAreNotFollowed) {
    const testsupport::ScratchFolder scratch("io");
    std::ofstream(scratch.dir / "f") << "ok";
    fs::create_symlink(scratch.dir / "f", scratch.dir / "l");
    RegularFile::Options options;
    options.followLinks = false;
    std::string error;
    EXPECT_FALSE(RegularFile::Read(scratch.dir / "l", error, options));
    // Compared whole: the message starts at "is" and holds no path, so whoever shows it has to put
    // the file's name in front.
    EXPECT_EQ(error, "is a symbolic link, not a regular file");
    // The option concerns links only, so the plain file is still read with the same options.
    EXPECT_TRUE(RegularFile::Read(scratch.dir / "f", error, options));
}
