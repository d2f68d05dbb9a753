// ContentLoaderTest.cpp -- every kind of bad content file gives a message naming the file, the
// field and the value; a layout neighbour with no cell is only a warning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The smallest content that loads clean: one level on a two-cell layout.
std::map<std::string, Json> ValidFiles() {
    // Whole numbers and fractions are mixed on purpose or not, both load as colour parts; one
    // colour serves all materials and sprites, since the tests do not compare colours.
    auto color = Json{{"r", 1}, {"g", 0.5}, {"b", 0}, {"a", 1}};
    Json materials = Json::array();
    // The cases further down rely on this order: "ground" is at index 4, where one case erases it,
    // and the eight names make an added material number 8.
    for (const char* name : {"mannequin_stand", "mannequin_body", "mannequin_head", "cell_base", "ground", "sel", "dis", "pal"})
        materials.push_back({{"name", name}, {"color", color}});
    Json sprites = Json::array(), hatSprites = Json::array();
    // Eleven pictures, one for each hat level from 0 to 10. With fewer, the content would load
    // with a warning and no longer be clean.
    for (int i = 0; i <= 10; ++i) {
        sprites.push_back({{"name", "hat" + std::to_string(i)}, {"color", color}});
        hatSprites.push_back("hat" + std::to_string(i));
    }
    // Here x serves as coordinate, id and position at once, and nx is the x of the single
    // neighbour. The calls cell(0, 1) and cell(1, 0) name each other, as the rule that links go
    // both ways demands.
    auto cell = [](int x, int nx) {
        return Json{{"gridCoordinate", {{"x", x}, {"y", 0}}},
                    {"allNeighbours", Json::array({{{"x", nx}, {"y", 0}}})},
                    {"gridId", x},
                    {"gridLocalPosition", {{"x", x}, {"y", 0}, {"z", 0}}},
                    {"gridLocalEulerAngle", {{"x", 0}, {"y", 0}, {"z", 0}}}};
    };
    // Keys are paths relative to the content folder. Files refer to layouts and levels by name
    // without folder or extension, so "pair" means layouts/pair.json. The $schema entry at the top
    // of the level is accepted, while the same key inside a record is reported as unknown. The
    // board's rotation has w = 1 and so length 1, as a quaternion must.
    return {
        {"materials.json", {{"materials", materials}}},
        {"sprites.json", {{"sprites", sprites}}},
        {"hat_properties.json", {{"hatSprites", hatSprites}}},
        {"stickman_materials.json",
         {{"stickmanMaterials", {"pal"}}, {"stickmanSelectedMaterial", "sel"}, {"stickmanDisabledMaterial", "dis"}}},
        {"hat_animations.json",
         {{"hatTransferJumpForce", 1},
          {"transferDurationPerHat", 0.3},
          {"transferDelayPerHat", 0.05},
          {"transferEase", "OutQuad"},
          {"scaleDownDurationForReqSlot", 0.2},
          {"scaleDownEaseForReqSlot", "InBack"},
          {"hatImgScaleUpDurationForReqSlot", 0.1},
          {"delayPerHatForReqSlot", 0.1},
          {"hatImgMovementDurationInterval", {{"x", 0.4}, {"y", 0.6}}},
          {"hatImgMovementEaseForReqSlot", "Linear"},
          {"hatMergeWithScaleDuration", 0.2},
          {"hatMergeWithScaleDelayPerHat", 0.1},
          {"hatPlacementDuration", 0.2},
          {"hatPlacementDelayPerHat", 0.05},
          {"hatPlacementEase", "OutBack"}}},
        {"ui_event.json", {{"transitionColor", color}}},
        {"layouts/pair.json",
         {{"gridControllerData",
           {{"allGridDatas", {cell(0, 1), cell(1, 0)}},
            {"gridControllerPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
            {"gridControllerEulerAngle", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}}}}},
        {"levels/one.json",
         {{"$schema", "../schemas/level.schema.json"},
          {"gridControllerDataSo", "pair"},
          {"hatGroupPropertiesList", Json::array({{{"hatLevels", Json::array({{{"level", 0}, {"count", 2}}})}}})},
          {"levelRequirementsList", Json::array({{{"hatLevel", 0}, {"hatCount", 5}}})},
          {"hatProbabilities", Json::array({{{"level", 0}, {"probability", 50}}, {{"level", 1}, {"probability", 50}}})}}},
        {"levels.json", {{"levelDatas", {"one"}}, {"isTesting", false}, {"testLevelDataSo", "one"}}},
    };
}

// A content folder of its own per test, removed afterwards.
class ScratchContent {
public:
    ScratchContent() {
        static std::atomic<int> counter{0};
        // The process id separates test processes that run side by side, and the counter separates
        // the folders within one process.
        _path = fs::temp_directory_path() / ("milliner-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(_path);
    }
    // The destructor also runs when a failed ASSERT leaves the test early, so the folder goes in
    // that case too.
    ~ScratchContent() { fs::remove_all(_path); }
    void Write(const std::string& relative, const std::string& text) const {
        // Creates the parents first, so a path such as "layouts/pair.json" works in an empty
        // folder. Writing to an existing path replaces its text, which LoadFolder needs when it
        // puts broken text over a valid file.
        fs::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative) << text;
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// One edit to a fresh set of valid files, with the messages it must cause. The loader's whole
// error list is compared, so an edit has to produce exactly these faults; a side effect that
// breaks a second rule must be avoided or listed as well.
struct BadFile {
    const char* name;
    std::function<void(std::map<std::string, Json>&)> edit;
    std::string expected;  // the whole message
    std::string alsoExpected = {};  // a second message, for faults that are two at once
};

// A message gives the file, the path of the field with indices from 0, and the value found. Limits
// are tried just outside, such as 0 and 101 for 1..100. Where two cells clash, the later one
// carries the message; a one-way link is reported at the cell whose link gets no answer. For the
// Euler case the suggested quaternion follows from the half angle: 180 degrees about y gives y =
// sin 90 = 1 and w = cos 90 = 0.
const BadFile kBadFiles[] = {
    {"goal count above 100", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0]["hatCount"] = 101; },
     "levels/one.json: levelRequirementsList[0].hatCount: 101 is outside the range 1..100"},
    {"goal count 0", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0]["hatCount"] = 0; },
     "levels/one.json: levelRequirementsList[0].hatCount: 0 is outside the range 1..100"},
    {"goal hat level 11", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0]["hatLevel"] = 11; },
     "levels/one.json: levelRequirementsList[0].hatLevel: 11 is outside the range 0..10"},
    {"hat count 11", [](auto& f) { f["levels/one.json"]["hatGroupPropertiesList"][0]["hatLevels"][0]["count"] = 11; },
     "levels/one.json: hatGroupPropertiesList[0].hatLevels[0].count: 11 is outside the range 1..10"},
    {"hat level -1", [](auto& f) { f["levels/one.json"]["hatGroupPropertiesList"][0]["hatLevels"][0]["level"] = -1; },
     "levels/one.json: hatGroupPropertiesList[0].hatLevels[0].level: -1 is outside the range 0..10"},
    {"weight 101", [](auto& f) { f["levels/one.json"]["hatProbabilities"][1]["probability"] = 101; },
     "levels/one.json: hatProbabilities[1].probability: 101 is outside the range 0..100"},
    {"weight level 12", [](auto& f) { f["levels/one.json"]["hatProbabilities"][0]["level"] = 12; },
     "levels/one.json: hatProbabilities[0].level: 12 is outside the range 0..10"},
    {"a number written as text", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0]["hatCount"] = "5"; },
     "levels/one.json: levelRequirementsList[0].hatCount: expected an integer, found \"5\""},
    {"a fraction where an integer belongs", [](auto& f) { f["levels/one.json"]["hatProbabilities"][0]["probability"] = 12.5; },
     "levels/one.json: hatProbabilities[0].probability: expected an integer, found 12.5"},
    {"a missing field", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0].erase("hatCount"); },
     "levels/one.json: levelRequirementsList[0].hatCount: missing (in {\"hatLevel\":0})"},
    {"a misspelt field",
     [](auto& f) {
         // One misspelling breaks two rules, so two errors are expected, the missing field before
         // the unknown one. The record is printed after the edit, and its keys come out sorted,
         // which puts hatCout before hatLevel whatever the order of insertion.
         auto& goal = f["levels/one.json"]["levelRequirementsList"][0];
         goal["hatCout"] = 5;
         goal.erase("hatCount");
     },
     "levels/one.json: levelRequirementsList[0].hatCount: missing (in {\"hatCout\":5,\"hatLevel\":0})",
     "levels/one.json: levelRequirementsList[0].hatCout: unknown field (value 5)"},
    {"an unknown field", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0]["bonus"] = true; },
     "levels/one.json: levelRequirementsList[0].bonus: unknown field (value true)"},
    {"an editor's $schema inside a record", [](auto& f) { f["levels/one.json"]["levelRequirementsList"][0]["$schema"] = "x"; },
     "levels/one.json: levelRequirementsList[0].$schema: unknown field (value \"x\")"},
    {"a list that is not a list", [](auto& f) { f["levels/one.json"]["hatProbabilities"] = 3; },
     "levels/one.json: hatProbabilities: expected a list, found 3"},
    {"a level naming a missing layout", [](auto& f) { f["levels/one.json"]["gridControllerDataSo"] = "nowhere"; },
     "levels/one.json: gridControllerDataSo: \"nowhere\" names nothing in layouts/"},
    {"the list naming a missing level", [](auto& f) { f["levels.json"]["levelDatas"].push_back("two"); },
     "levels.json: levelDatas[1]: \"two\" names nothing in levels/"},
    {"an empty level list", [](auto& f) { f["levels.json"]["levelDatas"] = Json::array(); },
     "levels.json: levelDatas: [] is empty; the game needs at least one level"},
    {"testing without a test level",
     [](auto& f) {
         // Both edits belong together: the message demands a test level because isTesting is true,
         // and the valid files have it false.
         f["levels.json"]["isTesting"] = true;
         f["levels.json"].erase("testLevelDataSo");
     },
     "levels.json: testLevelDataSo: missing, but isTesting is true"},
    {"isTesting not a boolean", [](auto& f) { f["levels.json"]["isTesting"] = 1; },
     "levels.json: isTesting: expected true or false, found 1"},
    {"a palette naming a missing material", [](auto& f) { f["stickman_materials.json"]["stickmanSelectedMaterial"] = "gold"; },
     "stickman_materials.json: stickmanSelectedMaterial: \"gold\" names nothing in materials.json"},
    {"a hat picture naming a missing sprite", [](auto& f) { f["hat_properties.json"]["hatSprites"][3] = "hat99"; },
     "hat_properties.json: hatSprites[3]: \"hat99\" names nothing in sprites.json"},
    {"a material the scene draws with is missing", [](auto& f) { f["materials.json"]["materials"].erase(4); },
     "materials.json: materials: \"ground\" is missing; the game scene draws with it"},
    {"two materials of one name",
     [](auto& f) { f["materials.json"]["materials"].push_back({{"name", "sel"}, {"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 1}}}}); },
     "materials.json: materials[8].name: \"sel\" is already defined"},
    {"an unknown ease", [](auto& f) { f["hat_animations.json"]["hatPlacementEase"] = "Wobbly"; },
     "hat_animations.json: hatPlacementEase: \"Wobbly\" is not the name of an easing curve"},
    {"a negative duration", [](auto& f) { f["hat_animations.json"]["transferDurationPerHat"] = -0.1; },
     "hat_animations.json: transferDurationPerHat: -0.1 must not be negative"},
    {"an interval whose minimum exceeds its maximum",
     [](auto& f) { f["hat_animations.json"]["hatImgMovementDurationInterval"] = {{"x", 0.9}, {"y", 0.2}}; },
     "hat_animations.json: hatImgMovementDurationInterval: {\"x\":0.9,\"y\":0.2} must hold 0 <= x (minimum) <= y (maximum)"},
    {"a fractional cell coordinate",
     [](auto& f) { f["layouts/pair.json"]["gridControllerData"]["allGridDatas"][1]["gridCoordinate"]["x"] = 0.5; },
     "layouts/pair.json: gridControllerData.allGridDatas[1].gridCoordinate.x: expected an integer, found 0.5"},
    {"a board rotation that is no rotation",
     [](auto& f) { f["layouts/pair.json"]["gridControllerData"]["gridControllerEulerAngle"]["w"] = 0; },
     "layouts/pair.json: gridControllerData.gridControllerEulerAngle: {\"w\":0,\"x\":0,\"y\":0,\"z\":0} is not a rotation "
     "(length 0.000000, expected 1)"},
    {"Euler degrees where the board's quaternion belongs",
     [](auto& f) { f["layouts/pair.json"]["gridControllerData"]["gridControllerEulerAngle"] = {{"x", 0}, {"y", 180}, {"z", 0}}; },
     "layouts/pair.json: gridControllerData.gridControllerEulerAngle: {\"x\":0,\"y\":180,\"z\":0} looks like Euler angles, but a "
     "quaternion {x, y, z, w} is expected here; those degrees are {\"x\": 0, \"y\": 1, \"z\": 0, \"w\": 0} (milliner-layout board "
     "FILE --turn DEG writes a turn about the vertical axis)"},
    {"a tray group with no hats", [](auto& f) { f["levels/one.json"]["hatGroupPropertiesList"][0]["hatLevels"] = Json::array(); },
     "levels/one.json: hatGroupPropertiesList[0].hatLevels: [] holds no hats; every group the tray offers needs at least one"},
    {"a one-way neighbour link",
     [](auto& f) { f["layouts/pair.json"]["gridControllerData"]["allGridDatas"][1]["allNeighbours"] = Json::array(); },
     "layouts/pair.json: gridControllerData.allGridDatas[0].allNeighbours[0]: allGridDatas[0] at (0, 0) (id 0) lists (1, 0), but "
     "allGridDatas[1] at (1, 0) (id 1) does not list (0, 0) back; neighbour links must go both ways"},
    {"two cells at one coordinate",
     [](auto& f) {
         auto& cells = f["layouts/pair.json"]["gridControllerData"]["allGridDatas"];
         // This must be a copy, since a reference would renumber cell 1 itself. The new id 2 keeps
         // the id rule satisfied, and the copied neighbour (0, 0) is a cell that lists (1, 0)
         // back, so the shared coordinate is the single fault.
         Json again = cells[1];
         again["gridId"] = 2;
         cells.push_back(again);
     },
     "layouts/pair.json: gridControllerData.allGridDatas[2].gridCoordinate: allGridDatas[2] at (1, 0) (id 2) stands where "
     "allGridDatas[1] at (1, 0) (id 1) stands; two cells at one coordinate make the level ambiguous"},
    {"two cells of one id", [](auto& f) { f["layouts/pair.json"]["gridControllerData"]["allGridDatas"][1]["gridId"] = 0; },
     "layouts/pair.json: gridControllerData.allGridDatas[1].gridId: allGridDatas[1] at (1, 0) (id 0) has the id of "
     "allGridDatas[0] at (0, 0) (id 0); every cell needs an id of its own"},
    {"a layout with no cells", [](auto& f) { f["layouts/pair.json"]["gridControllerData"]["allGridDatas"] = Json::array(); },
     "layouts/pair.json: gridControllerData.allGridDatas: the layout has no cells; a level on it could never end"},
    {"a colour without alpha", [](auto& f) { f["ui_event.json"]["transitionColor"].erase("a"); },
     "ui_event.json: transitionColor.a: missing (in {\"b\":0,\"g\":0.5,\"r\":1})"},
};

// Files written as text, for faults that a JSON value cannot express.
struct BadText {
    const char* name;
    std::string file;
    std::string text;  // empty: the file is removed
    // Only the beginning is compared, because the rest holds the JSON parser's own words or the
    // path of a folder whose name changes from run to run.
    std::string expectedStart;
};

// In the second case the level still names "pair", whose file exists but cannot be parsed. The
// test asks for exactly one error, so the loader must not add that the level names a layout that
// is not there.
const BadText kBadTexts[] = {
    {"not JSON", "levels/one.json", "{\"gridControllerDataSo\": \"pair\",", "levels/one.json: not valid JSON: "},
    {"a broken layout is reported once, not by the level using it", "layouts/pair.json", "[1, 2", "layouts/pair.json: not valid JSON: "},
    {"a missing file", "hat_animations.json", "", "hat_animations.json: missing file (looked in "},
};

// Builds a folder, loads it and hands back only the diagnostics. The folder and the loaded content
// are gone when it returns, so a test that has to look at the content writes its own folder
// instead.
ContentDiagnostics LoadFolder(const std::map<std::string, Json>& files, const BadText* text = nullptr) {
    ScratchContent folder;
    for (const auto& [name, json] : files) folder.Write(name, json.dump(2));
    // The fault is applied after all valid files are written; done earlier, the loop would put the
    // good file back. Empty text removes the file, and other text replaces it.
    if (text && text->text.empty()) fs::remove(folder.path() / text->file);
    if (text && !text->text.empty()) folder.Write(text->file, text->text);
    ContentDiagnostics d;
    auto content = ContentLoader::Load(folder.path(), d);
    // Checked in both directions on each load: errors mean no content, and no errors mean content.
    // Warnings do not count as errors here.
    EXPECT_EQ(content == nullptr, !d.ok()) << "content is returned exactly when there is no error";
    return d;
}

TEST(ContentLoader, TheSmallestContentLoadsClean) {
    ScratchContent folder;
    for (const auto& [name, json] : ValidFiles()) folder.Write(name, json.dump(2));
    ContentDiagnostics d;
    auto content = ContentLoader::Load(folder.path(), d);
    // ASSERT rather than EXPECT, because the lines below read through the pointer.
    ASSERT_NE(content, nullptr) << d.ErrorText();
    // The other tests count on this clean start: where they expect one warning, it must come from
    // their own edit.
    EXPECT_TRUE(d.warnings.empty());
    ASSERT_EQ(content->levelDatas.size(), 1u);
    const LevelDataSo& level = *content->levelDatas[0];
    // Compares addresses, not values: the name "pair" must have been resolved to the very layout
    // that the content holds, and not to a copy.
    EXPECT_EQ(level.gridControllerDataSo, content->FindLayout("pair"));
    EXPECT_EQ(level.levelRequirementsList, (std::vector<LevelRequirement>{{0, 5}}));
    // The test level is resolved although isTesting is false, and it is the same object as the
    // entry in the level list, not a second reading of the file.
    EXPECT_EQ(content->testLevelDataSo, &level);
    EXPECT_EQ(content->stickmanMaterialsScriptableObject.stickmanSelectedMaterial, content->FindMaterial("sel"));
    EXPECT_EQ(content->hatPropertiesSo.hatSprites.size(), 11u);
    EXPECT_EQ(content->hatAnimationsSo.hatPlacementEase, engine::Ease::OutBack);
    // 0.6 has no exact binary form, so the comparison allows for rounding in the last places.
    EXPECT_FLOAT_EQ(content->hatAnimationsSo.hatImgMovementDurationInterval.y, 0.6f);
    EXPECT_EQ(content->levelDatas[0]->gridControllerDataSo->gridControllerData.allGridDatas[1].allNeighbours,
              (std::vector<engine::Vec2i>{{0, 0}}));
}

TEST(ContentLoader, EachBadValueIsReportedWithFileFieldAndValue) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        // A new set for each case, since the edits change the files in place and would otherwise
        // add up.
        auto files = ValidFiles();
        c.edit(files);
        const ContentDiagnostics d = LoadFolder(files);
        std::vector<std::string> expected = {c.expected};
        if (!c.alsoExpected.empty()) expected.push_back(c.alsoExpected);
        // Comparing the whole list also fixes the order of the messages and fails on any extra
        // one.
        EXPECT_EQ(d.errors, expected);
    }
}

TEST(ContentLoader, UnreadableFilesAreReportedOnce) {
    for (const BadText& c : kBadTexts) {
        SCOPED_TRACE(c.name);
        const ContentDiagnostics d = LoadFolder(ValidFiles(), &c);
        // Stops here unless there is exactly one error, as the next line reads the first entry.
        ASSERT_EQ(d.errors.size(), 1u) << d.ErrorText();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the expected text.
        EXPECT_EQ(d.errors[0].rfind(c.expectedStart, 0), 0u) << d.errors[0];
    }
}

TEST(ContentLoader, EveryErrorOfAFileIsReportedInOneRun) {
    auto files = ValidFiles();
    // Three faults in two files: 0 is below the minimum of 1, -3 is below 0, and "zero" is not an
    // integer. A count of 3 shows that the loader goes on after the first fault, within a file and
    // across files, and that the level adds no complaint of its own about the faulty layout.
    files["levels/one.json"]["levelRequirementsList"][0]["hatCount"] = 0;
    files["levels/one.json"]["hatProbabilities"][0]["probability"] = -3;
    files["layouts/pair.json"]["gridControllerData"]["allGridDatas"][0]["gridId"] = "zero";
    EXPECT_EQ(LoadFolder(files).errors.size(), 3u);
}

TEST(ContentLoader, ANeighbourWithNoCellIsOnlyAWarning) {
    auto files = ValidFiles();
    // The new entry comes second, after the valid link to (1, 0), hence the index [1] in the
    // message. No cell stands at (4, -2), so there is none that could fail to list this one back;
    // the rule for one-way links does not apply and a warning is enough.
    files["layouts/pair.json"]["gridControllerData"]["allGridDatas"][0]["allNeighbours"].push_back({{"x", 4}, {"y", -2}});
    ScratchContent folder;
    // Written here rather than through LoadFolder, because the test also looks at the loaded
    // content.
    for (const auto& [name, json] : files) folder.Write(name, json.dump(2));
    ContentDiagnostics d;
    auto content = ContentLoader::Load(folder.path(), d);
    ASSERT_NE(content, nullptr) << d.ErrorText();
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0], "layouts/pair.json: gridControllerData.allGridDatas[0].allNeighbours[1]: {\"x\":4,\"y\":-2} "
                             "names no cell of this layout; it is ignored at play");
    // Kept as authored: the board ignores it when it links the cells.
    EXPECT_EQ(content->FindLayout("pair")->gridControllerData.allGridDatas[0].allNeighbours.size(), 2u);
}

TEST(ContentLoader, AuthoredProbabilityBoundsAreAcceptedAndAFewHatPicturesWarn) {
    auto files = ValidFiles();
    // The valid files do not carry this field. It must be taken as known, without an error or a
    // warning, so the one warning expected below belongs to the pictures.
    files["levels/one.json"]["hatProbabilities"][0]["minProbability"] = 0.25;
    // Erasing index 10 leaves pictures for levels 0 to 9, and level 10 has none. This is a
    // warning, so the content must still load.
    files["hat_properties.json"]["hatSprites"].erase(10);
    ScratchContent folder;
    for (const auto& [name, json] : files) folder.Write(name, json.dump(2));
    ContentDiagnostics d;
    ASSERT_NE(ContentLoader::Load(folder.path(), d), nullptr) << d.ErrorText();
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0], "hat_properties.json: hatSprites: holds 10 pictures; hat levels go up to 10");
}

// Links are followed as long as they stay inside the folder: a linked file and a linked folder
// read as the files they lead to.
TEST(ContentLoader, LinksThatStayInsideTheFolderAreRead) {
    ScratchContent folder;
    for (const auto& [name, json] : ValidFiles()) {
        // The test for "levels/" includes the slash, so levels/one.json moves while levels.json
        // stays where the loader looks for it. The moved files land under kept/ and can be reached
        // at their usual paths only through the links made below.
        const bool moved = name.rfind("levels/", 0) == 0 || name == "layouts/pair.json";
        folder.Write(moved ? "kept/" + name : name, json.dump(2));
    }
    // The name is still free, because Write created kept/levels and not levels; creating a link
    // over an existing entry would throw. The target is resolved from the content folder, which
    // holds the link.
    fs::create_symlink("kept/levels", folder.path() / "levels");
    // The only layout went to kept/, so this folder does not exist yet and has to be made before a
    // link can be put into it.
    fs::create_directories(folder.path() / "layouts");
    // This link sits one folder deeper than the one for levels, so its target needs the leading
    // ../ to get back to the content folder.
    fs::create_symlink("../kept/layouts/pair.json", folder.path() / "layouts" / "pair.json");
    ContentDiagnostics d;
    auto content = ContentLoader::Load(folder.path(), d);
    ASSERT_NE(content, nullptr) << d.ErrorText();
    ASSERT_EQ(content->levelDatas.size(), 1u);
    EXPECT_EQ(content->levelDatas[0]->gridControllerDataSo, content->FindLayout("pair"));
    // Both cells are there, so the layout was really read through the link and not merely found by
    // name.
    EXPECT_EQ(content->FindLayout("pair")->gridControllerData.allGridDatas.size(), 2u);
}

}  // namespace
}  // namespace game
