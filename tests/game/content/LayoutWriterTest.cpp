// LayoutWriterTest.cpp -- layouts written by the layout tools load back as the same records,
// numbers and all, and a write that fails leaves the old file whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "game/content/ContentLoader.hpp"
#include "game/content/LayoutWriter.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, removed with everything in it when the object goes out of
// scope, also when a failed assertion returns early. The process id keeps test programs running
// side by side apart, and the counter does the same for folders made within one process.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = fs::temp_directory_path() / ("milliner-writer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(_path);
    }
    ~TempFolder() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }
    // Every entry of the folder, by name.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_path)) names.push_back(e.path().filename().string());
        // A directory iterator gives entries in no set order, so they are sorted to make
        // comparison with a fixed list possible.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path _path;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Text that is not JSON makes parse throw, which fails the test, rather than adding to the
// diagnostics; those hold only what ReadLayout reports.
std::optional<GridControllerData> Load(const fs::path& file, ContentDiagnostics& d) {
    return ContentLoader::ReadLayout(nlohmann::json::parse(Read(file)), file.string(), d);
}

// The smallest layout with links both ways. Fields not set here keep their defaults, which the
// expected text further down spells out, such as id 0 for the first cell and a board rotation with
// w at 1.
GridControllerData TwoCells() {
    GridControllerData data;
    SingleGridData a, b;
    a.gridCoordinate = {0, 0};
    a.allNeighbours = {{1, 0}};
    b.gridCoordinate = {1, 0};
    b.gridId = 1;
    b.allNeighbours = {{0, 0}};
    b.gridLocalPosition = {1.6f, 0, 0};
    data.allGridDatas = {a, b};
    return data;
}

TEST(LayoutWriter, EveryShippedLayoutLoadsBackUnchanged) {
    ContentDiagnostics shippedDiagnostics;
    auto shipped = ContentLoader::Load(MILLINER_CONTENT_DIR, shippedDiagnostics);
    ASSERT_NE(shipped, nullptr) << shippedDiagnostics.ErrorText();
    ASSERT_FALSE(shipped->layouts.empty());

    // The whole content folder again, with every layout rewritten, through the game's loader.
    TempFolder copy;
    // The target folder exists already, made by TempFolder. Copying everything gives the loader
    // whatever else it reads besides layouts, so only the rewritten layouts can make a difference.
    fs::copy(MILLINER_CONTENT_DIR, copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    LayoutWriter writer;
    writer.schema = "../schemas/layout.schema.json";
    // The map's key serves as the file's stem, so each layout is written over its own copy and the
    // loader finds it under the same name.
    for (const auto& [name, asset] : shipped->layouts) {
        std::string error;
        ASSERT_TRUE(writer.Write(copy.path() / "layouts" / (name + ".json"), asset->gridControllerData, error)) << error;
    }
    ContentDiagnostics d;
    auto reloaded = ContentLoader::Load(copy.path(), d);
    ASSERT_NE(reloaded, nullptr) << d.ErrorText();
    // The shipped content may have warnings of its own, so the lists are compared instead of being
    // required to be empty: rewriting must neither add a warning nor lose one.
    EXPECT_EQ(d.warnings, shippedDiagnostics.warnings);
    ASSERT_EQ(reloaded->layouts.size(), shipped->layouts.size());
    for (const auto& [name, asset] : shipped->layouts) {
        SCOPED_TRACE(name);
        // Asserted first because at() throws when the name is missing.
        ASSERT_TRUE(reloaded->layouts.count(name));
        // The records are compared, not the text, so the files may differ in spacing or in how a
        // number is spelled.
        EXPECT_EQ(reloaded->layouts.at(name)->gridControllerData, asset->gridControllerData);
    }
}

TEST(LayoutWriter, FloatsReadBackBitForBit) {
    // Values at the edges of what a float can hold. From 16777216, which is 2 to the 24th, floats
    // are 2 apart, so 16777218 is the very next one. nextafter gives the float just above 1, about
    // 1.00000012, which too few digits would turn into 1.
    const float awkward[] = {0.1f,  1.6f,     -1.6f,   1.0f / 3.0f,      2.0f / 3.0f,  1e-7f,
                             1e-40f /* subnormal */,  3.4e38f,          16777216.0f,  16777218.0f,
                             123456.789f,   -0.0f,    std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(), std::nextafter(1.0f, 2.0f), 0.15f + 0.15f};
    GridControllerData data;
    int id = 0;
    for (float v : awkward) {
        SingleGridData cell;
        // The coordinate has to be set before the next line raises the counter. That way cell n
        // stands at (n, -n) with id n, and no two cells share a coordinate or an id.
        cell.gridCoordinate = {id, -id};
        cell.gridId = id++;
        // Each value is also tried negated and halved; half of the smallest normal float is a
        // subnormal one.
        cell.gridLocalPosition = {v, -v, v * 0.5f};
        cell.gridLocalEulerAngle = {v, 359.99997f, 0};
        data.allGridDatas.push_back(cell);
    }
    data.gridControllerPosition = {0.3f, -1e-3f, 1e6f};
    // Already of unit length as a float, so the loader's normalising leaves it as it is.
    data.gridControllerEulerAngle = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    TempFolder folder;
    const fs::path file = folder.path() / "awkward.json";
    std::string error;
    ASSERT_TRUE(LayoutWriter{}.Write(file, data, error)) << error;
    ContentDiagnostics d;
    auto loaded = Load(file, d);
    ASSERT_TRUE(loaded) << d.ErrorText();
    ASSERT_EQ(loaded->allGridDatas.size(), data.allGridDatas.size());
    // Cells are compared one at a time so that a failure names the value it came from. Negative
    // zero is written as plain 0 and so loses its sign on the way; the cells still match, because
    // the two zeros compare equal.
    for (std::size_t i = 0; i < data.allGridDatas.size(); ++i) {
        SCOPED_TRACE(LayoutWriter::FormatFloat(awkward[i]));
        EXPECT_EQ(loaded->allGridDatas[i], data.allGridDatas[i]);
    }
    EXPECT_EQ(loaded->gridControllerPosition, data.gridControllerPosition);
}

// FormatFloat writes the shortest text that still reads back as the same float: 0.1f becomes 0.1,
// not 0.100000001. Whole numbers carry no decimal point, small ones turn to an exponent of two
// digits, 1e-07, while 2.5e6f is written out as 2500000.
TEST(LayoutWriter, NumbersAreWrittenWithTheFewestDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.6f, "1.6"}, {-1.6f, "-1.6"}, {0.75f, "0.75"}, {3.0f, "3"},       {100.0f, "100"},
                 {0.0f, "0"},   {-0.0f, "0"},    {1e-7f, "1e-07"}, {2.5e6f, "2500000"}, {0.1f, "0.1"}};
    for (const auto& c : cases) EXPECT_EQ(LayoutWriter::FormatFloat(c.value), c.text) << c.value;
}

TEST(LayoutWriter, TheFileLooksLikeTheShippedOnes) {
    std::string error;
    // Compared to the last character, so key order, indentation and the final line break are all
    // fixed. Coordinates, links and vectors stay on one line each. Two cells are needed to show
    // the comma between them.
    const std::string text = LayoutWriter::ToJson(TwoCells(), "../schemas/layout.schema.json", error);
    EXPECT_EQ(text,
              "{\n"
              "  \"$schema\": \"../schemas/layout.schema.json\",\n"
              "  \"gridControllerData\": {\n"
              "    \"allGridDatas\": [\n"
              "      {\n"
              "        \"gridCoordinate\": {\"x\": 0, \"y\": 0},\n"
              "        \"allNeighbours\": [{\"x\": 1, \"y\": 0}],\n"
              "        \"gridId\": 0,\n"
              "        \"gridLocalPosition\": {\"x\": 0, \"y\": 0, \"z\": 0},\n"
              "        \"gridLocalEulerAngle\": {\"x\": 0, \"y\": 0, \"z\": 0}\n"
              "      },\n"
              "      {\n"
              "        \"gridCoordinate\": {\"x\": 1, \"y\": 0},\n"
              "        \"allNeighbours\": [{\"x\": 0, \"y\": 0}],\n"
              "        \"gridId\": 1,\n"
              "        \"gridLocalPosition\": {\"x\": 1.6, \"y\": 0, \"z\": 0},\n"
              "        \"gridLocalEulerAngle\": {\"x\": 0, \"y\": 0, \"z\": 0}\n"
              "      }\n"
              "    ],\n"
              "    \"gridControllerPosition\": {\"x\": 0, \"y\": 0, \"z\": 0},\n"
              "    \"gridControllerEulerAngle\": {\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 1}\n"
              "  }\n"
              "}\n");
    // No schema, no cells: still a layout the loader takes.
    const std::string empty = LayoutWriter::ToJson(GridControllerData{}, "", error);
    EXPECT_EQ(empty.find("$schema"), std::string::npos);
    ContentDiagnostics d;
    // Only reading is tested here. ReadLayout takes a layout without cells, while LayoutValidation
    // reports one as an error.
    auto loaded = ContentLoader::ReadLayout(nlohmann::json::parse(empty), "empty.json", d);
    ASSERT_TRUE(loaded) << d.ErrorText();
    EXPECT_EQ(*loaded, GridControllerData{});
}

// A write that must fail. An empty beforeRename means no hook is set, so the failure has to come
// from the data itself.
struct FailedWrite {
    const char* name;
    GridControllerData data;
    std::function<bool()> beforeRename;
    std::string expected;  // in the error, after the file's name
};

TEST(LayoutWriter, AFailedWriteLeavesTheOldFileWhole) {
    GridControllerData notANumber = TwoCells();
    // Put in the second cell and in z, so the message has to name the right index and the right
    // member, not just the first it meets.
    notANumber.allGridDatas[1].gridLocalPosition.z = std::nanf("");
    GridControllerData infinite = TwoCells();
    infinite.gridControllerPosition.y = std::numeric_limits<float>::infinity();
    const FailedWrite cases[] = {
        {"NaN", notANumber, {}, "gridControllerData.allGridDatas[1].gridLocalPosition.z is not a number"},
        {"infinity", infinite, {}, "gridControllerData.gridControllerPosition.y is infinite"},
        {"stopped before the rename", TwoCells(), [] { return false; }, "abandoned before replacing the file"},
    };
    for (const FailedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the list of entries below can only hold what this case
        // left behind.
        TempFolder folder;
        const fs::path file = folder.path() / "kept.json";
        // The unnamed stream is closed at the end of this statement, so the old text is in the
        // file before the writer starts.
        std::ofstream(file) << "the old layout";
        LayoutWriter writer;
        // The hook is asked just before the file would be replaced, and false gives the write up.
        // It stands in for a writer stopped at the last moment, when the old file must still be
        // the one in place.
        writer.beforeRename = c.beforeRename;
        std::string error;
        EXPECT_FALSE(writer.Write(file, c.data, error));
        // The message starts with the file and the words not written; the reason that follows
        // differs by case and is looked for separately on the next line.
        EXPECT_EQ(error.rfind(file.string() + ": not written: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(Read(file), "the old layout");
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.json"});  // no temporary file left
    }
}

// The writer makes its temporary file in the target's folder and does not create that folder when
// it is missing. The last check makes sure the failed write did not leave one behind.
TEST(LayoutWriter, AMissingFolderIsReportedWithTheFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "no-such-folder" / "new.json";
    std::string error;
    EXPECT_FALSE(LayoutWriter{}.Write(file, TwoCells(), error));
    EXPECT_EQ(error.rfind(file.string() + ": not written: cannot create a temporary file", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST(LayoutWriter, ReplacingKeepsPermissionsAndRefusesLinks) {
    TempFolder folder;
    const fs::path real = folder.path() / "real.json";
    const fs::path link = folder.path() / "link.json";
    // The mode set next, 0640, is not the 0644 a new file gets under the common umask of 022, so a
    // replacement that lost the old permissions would show.
    std::ofstream(real) << "old";
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, link);
    std::string error;
    // A link is not a file of ours: neither it nor what it points at is touched.
    EXPECT_FALSE(LayoutWriter{}.Write(link, TwoCells(), error));
    EXPECT_EQ(error, link.string() + ": not written: is a symbolic link, not a regular file; it is left alone");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "old");

    ASSERT_TRUE(LayoutWriter{}.Write(real, TwoCells(), error)) << error;
    ContentDiagnostics d;
    auto loaded = Load(real, d);
    ASSERT_TRUE(loaded) << d.ErrorText();
    EXPECT_EQ(*loaded, TwoCells());
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits that stat returns along with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The link is still there beside the replaced file, and the finished write left no temporary
    // file.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.json", "real.json"}));
}

}  // namespace
}  // namespace game
