// ContentFolderTest.cpp -- reading through the open content folder answers exactly as
// ContentFiles does on the folder's path: the same text, or the same words for what is wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/RegularFile.hpp"
#include "game/content/ContentFiles.hpp"
#include "game/content/ContentFolder.hpp"
#include "tests/support/ScratchFolder.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// A content folder with plain files and awkward entries: links that stay inside it, links that
// lead to the folder beside it, a link to itself, a pipe, a folder with a file's name and a file
// that is too large. The tests compare both readers on this same tree.
struct Scratch : testsupport::ScratchFolder {
    // Bases are initialised before members, and members in order of declaration. So dir exists
    // when root binds to it, and root is bound when content is built from it; swapping the two
    // members would break this.
    const fs::path& root = dir;
    fs::path content = root / "content";
    Scratch() : ScratchFolder("content-folder") {
        fs::create_directories(content / "layouts");
        fs::create_directories(content / "kept");
        fs::create_directories(root / "elsewhere");
        Write(content / "a.json", "{\"a\": 1}");
        Write(content / "layouts" / "b.json", "[2]");
        Write(content / "kept" / "c.json", "3");
        Write(root / "elsewhere" / "d.json", "4");
        // A relative target is resolved from the folder that holds the link, so from layouts/ this
        // leads to content/kept/c.json.
        fs::create_symlink("../kept/c.json", content / "layouts" / "inside.json");
        // The target exists and can be read, so a refusal can come only from its lying outside the
        // content folder.
        fs::create_symlink(root / "elsewhere" / "d.json", content / "layouts" / "outside.json");
        fs::create_symlink("kept", content / "linked");
        fs::create_symlink(root / "elsewhere", content / "away");
        fs::create_symlink("loop.json", content / "loop.json");
        ::mkfifo((content / "layouts" / "pipe.json").c_str(), 0600);
        fs::create_directories(content / "layouts" / "folder.json");
        Write(content / "big.json", "");
        // One byte over the limit is the smallest size that must be refused. Resizing sets the
        // length without building that much text.
        fs::resize_file(content / "big.json", engine::RegularFile::kMaxBytes + 1);
        // These names probe the rule for extensions. Of "..json" the stem is "." and of "g.json"
        // it is "g", so both are listed. ".json" counts as a name without extension, "e.JSON"
        // differs in case, and "f.json.bak" ends in .bak.
        for (const char* name : {".json", "..json", "e.JSON", "f.json.bak", "g.json"}) Write(content / "layouts" / name, "{}");
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next step uses it.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST(ContentFolder, ReadsEveryEntryAsThePathBasedReaderDoes) {
    Scratch scratch;
    ContentFolder folder(scratch.content);
    const char* entries[] = {
        "a.json",           "layouts/b.json",    "layouts/inside.json", "layouts/outside.json", "linked/c.json", "away/d.json",
        "loop.json",        "layouts/pipe.json", "layouts/folder.json", "big.json",             "missing.json",  "layouts/missing.json",
        "nowhere/x.json",   "layouts",           "./a.json",            "layouts/../a.json",    "kept//c.json",  "",
    };
    std::vector<std::string> read;
    for (const char* relative : entries) {
        SCOPED_TRACE(relative);
        // Each reader gets its own diagnostics, so that their messages can be compared word for
        // word.
        ContentDiagnostics quick, plain;
        const auto fromFolder = folder.ReadText(relative, quick);
        const auto fromPath = ContentFiles::ReadText(scratch.content, relative, plain);
        EXPECT_EQ(fromFolder, fromPath);
        EXPECT_EQ(quick.errors, plain.errors);
        // Agreement alone would also hold if both readers refused everything, so the names that
        // were read are checked against a fixed list afterwards.
        if (fromFolder) read.push_back(relative);
    }
    // The plain files, the links that stay inside, and roundabout names for files inside.
    EXPECT_EQ(read, (std::vector<std::string>{"a.json", "layouts/b.json", "layouts/inside.json", "linked/c.json", "./a.json",
                                              "layouts/../a.json", "kept//c.json"}));
}

TEST(ContentFolder, ListsTheJsonFilesOfAFolderAsThePathBasedListing) {
    Scratch scratch;
    ContentFolder folder(scratch.content);
    for (const char* sub : {"layouts", "kept", "linked", "away", "missing", "a.json"}) {
        SCOPED_TRACE(sub);
        EXPECT_EQ(folder.JsonFilesIn(sub), ContentFiles::JsonFilesIn(scratch.content, sub));
    }
    // Listing goes by name and does not open the entries: "folder", "outside" and "pipe" appear
    // here although reading them is refused.
    EXPECT_EQ(folder.JsonFilesIn("layouts"),
              (std::vector<std::string>{".", "b", "folder", "g", "inside", "outside", "pipe"}));
}

TEST(ContentFolder, AFolderThatCannotBeOpenedIsReadThePathBasedWay) {
    Scratch scratch;
    ContentFolder missing(scratch.root / "nothing");
    ContentDiagnostics quick, plain;
    EXPECT_EQ(missing.ReadText("a.json", quick), ContentFiles::ReadText(scratch.root / "nothing", "a.json", plain));
    EXPECT_EQ(quick.errors, plain.errors);
    EXPECT_FALSE(quick.errors.empty());
    // The same link is refused as an entry within content/, but here it is the root itself, and
    // the folder it leads to becomes the boundary.
    ContentFolder linked(scratch.content / "away");  // a link to the folder itself is followed
    ContentDiagnostics d;
    EXPECT_EQ(linked.ReadText("d.json", d), "4");
}

}  // namespace
}  // namespace game
