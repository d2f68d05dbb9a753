// PublisherServicesTest.cpp -- the local publisher services: tuning from defaults, a file and
// the command line; analytics in memory and, when asked, as JSON lines; and game set-up, which
// refuses to start on bad content or bad options.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/content/GameContent.hpp"
#include "game/flow/GameSetup.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LocalPublisherServices.hpp"
#include "game/services/ServicesOptions.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Owns a path in the temporary folder and removes whatever is there at the end of its scope.
// Depending on the test, the path holds a file written here, a file the services write, or a
// folder.
class TempFile {
public:
    explicit TempFile(const std::string& text = {}) {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the files within one process apart.
        static std::atomic<int> counter{0};
        _path = fs::temp_directory_path() / ("milliner-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // With no text nothing is created: the path is only reserved, for the analytics file or
        // the content folder. The temporary stream closes at the end of the statement, so the text
        // is on disk before the constructor returns.
        if (!text.empty()) std::ofstream(_path) << text;
    }
    // remove_all copes with a file, a folder with contents and a path where nothing was created.
    ~TempFile() { fs::remove_all(_path); }
    std::string path() const { return _path.string(); }
    std::string Read() const {
        std::ifstream in(_path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    fs::path _path;
};

// Parsing and creation can both fail. Either way the result is null and error holds the message,
// so the tests need not know which stage refused.
std::unique_ptr<LocalPublisherServices> Create(const std::vector<std::string>& args, std::string& error) {
    ServicesOptions options;
    if (!ServicesOptions::Parse(args, options, error)) return nullptr;
    return options.Create(error);
}

TEST(PublisherServices, TuningComesFromTheFileAndTheCommandLineWins) {
    // The "$schema" entry is a string, yet it must not trip the rule that values are integers. The
    // key "other" shows that names the tests' other keys do not include are kept too.
    TempFile tuning(R"({"$schema": "schemas/remote_tuning.schema.json", "stack_count_for_merge": 4, "other": 9})");
    std::string error;
    auto services = Create({"--headless", "--remote-file", tuning.path(), "--remote", "stack_count_for_merge=3",
                            "--remote", "requirement_increase_amount_per_loop=-1"},
                           error);
    ASSERT_NE(services, nullptr) << error;
    EXPECT_EQ(services->GetRemoteInt("stack_count_for_merge", 5), 3);
    EXPECT_EQ(services->GetRemoteInt("requirement_increase_amount_per_loop", 5), -1);
    EXPECT_EQ(services->GetRemoteInt("other", 0), 9);
    // In neither source, so the fallback passed by the caller comes back.
    EXPECT_EQ(services->GetRemoteInt("absent", 5), 5);
}

TEST(PublisherServices, BadTuningStopsWithAMessage) {
    TempFile notInteger(R"({"stack_count_for_merge": 2.5})");
    TempFile notJson("{");
    // This is 2^64 - 1; cut down to 32 bits it would pass as -1.
    TempFile wraps(R"({"stack_count_for_merge": 18446744073709551615})");
    // One below the smallest 32-bit integer; cut down to 32 bits it would turn into 2147483647.
    TempFile tooLow(R"({"requirement_increase_amount_per_loop": -2147483649})");
    // The largest double is about 1.8e308, so this number already fails while the JSON is read,
    // and the message differs from the one for integers out of range.
    TempFile huge(R"({"stack_count_for_merge": 1e309})");
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--remote-file", notInteger.path()}, notInteger.path() + ": \"stack_count_for_merge\": 2.5 is not a 32-bit integer"},
        {{"--remote-file", notJson.path()}, notJson.path() + ": the tuning file must be a JSON object of integers (not valid JSON: "
                                                             "[json.exception.parse_error.101] parse error at line 1, column 2: syntax "
                                                             "error while parsing object key - unexpected end of input; expected string literal)"},
        {{"--remote-file", "/nonexistent/tuning.json"}, "/nonexistent/tuning.json: cannot read the tuning file: it does not exist"},
        {{"--remote-file", wraps.path()}, wraps.path() + ": \"stack_count_for_merge\": 18446744073709551615 is not a 32-bit integer"},
        {{"--remote-file", tooLow.path()}, tooLow.path() + ": \"requirement_increase_amount_per_loop\": -2147483649 is not a 32-bit integer"},
        {{"--remote-file", huge.path()}, huge.path() + ": the tuning file must be a JSON object of integers (stack_count_for_merge: a "
                                                       "number is beyond the range of a double: '1e309')"},
        {{"--remote-file", fs::temp_directory_path().string()}, fs::temp_directory_path().string() +
                                                                  ": cannot read the tuning file: it is a folder, not a regular file"},
        {{"--remote", "stack_count_for_merge=18446744073709551615"},
         "--remote stack_count_for_merge=18446744073709551615: 18446744073709551615 is outside the 32-bit integer range"},
        {{"--remote", "stack_count_for_merge"}, "--remote stack_count_for_merge: expected KEY=VALUE with a 32-bit integer value"},
        {{"--remote", "stack_count_for_merge=five"}, "--remote stack_count_for_merge=five: expected KEY=VALUE with a 32-bit integer value"},
        {{"--remote", "=5"}, "--remote =5: expected KEY=VALUE with a 32-bit integer value"},
        {{"--remote"}, "--remote: missing value"},
        {{"--analytics-out", "/nonexistent/dir/out.jsonl"},
         "/nonexistent/dir/out.jsonl: not usable as the analytics file: it cannot be created: its folder does not exist"},
        {{"--analytics-out", fs::temp_directory_path().string()},
         fs::temp_directory_path().string() + ": not usable as the analytics file: it is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Declared inside the loop, so a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_EQ(Create(c.args, error), nullptr);
        // The whole text is compared, including the file or option at fault, so rewording a
        // message means changing the table above.
        EXPECT_EQ(error, c.expected);
    }
}

TEST(PublisherServices, AnalyticsAreKeptInMemoryAndWrittenOnlyWhenAsked) {
    TempFile out;
    std::string error;
    auto services = Create({"--analytics-out", out.path()}, error);
    ASSERT_NE(services, nullptr) << error;
    services->ReportLevel(LevelReport::Started, 0);
    services->ReportLevel(LevelReport::Failed, 12);
    EXPECT_EQ(services->analytics().Entries(),
              (std::vector<AnalyticsEntry>{{LevelReport::Started, 0}, {LevelReport::Failed, 12}}));
    // Read while the services object is still alive: both lines must have reached the file by the
    // time ReportLevel returns, not only when the object is destroyed.
    EXPECT_EQ(out.Read(), "{\"event\":\"level_started\",\"level\":0}\n{\"event\":\"level_failed\",\"level\":12}\n");
}

TEST(GameSetup, BadContentStopsTheStartWithTheLoadersMessages) {
    TempFile folder;
    // Here the reserved path becomes a content folder holding a single, empty levels file.
    fs::create_directories(folder.path());
    std::ofstream(fs::path(folder.path()) / "levels.json") << R"({"levelDatas": [], "isTesting": false})";
    engine::Engine engine;
    GameOptions options;
    std::string error;
    // Parsing has to succeed, so that the refusal below comes from the content and not from the
    // options.
    ASSERT_TRUE(GameOptions::Parse({"--content", folder.path()}, options, error)) << error;
    std::string message;
    EXPECT_FALSE(SetUpGame(engine, options, message));
    // Two separate problems are looked for in one message: loading must go on after the bad levels
    // file and report the missing materials file as well.
    EXPECT_NE(message.find("levels.json: levelDatas: [] is empty"), std::string::npos) << message;
    EXPECT_NE(message.find("materials.json: missing file"), std::string::npos) << message;
    // Nothing half-installed.
    EXPECT_EQ(GameContent::Find(engine.assets), nullptr);
    // Services and scene are checked along with the content, since a refused start must leave the
    // engine without either of them.
    EXPECT_EQ(PublisherServices::Find(engine.assets), nullptr);
    EXPECT_FALSE(engine.scenes.Has(GameScene::kBuildIndex));
}

TEST(GameSetup, TheShippedContentStartsTheGame) {
    engine::Engine engine;
    std::string message;
    // Default options name no content folder, so this start depends on the content set-up finds by
    // itself.
    ASSERT_TRUE(SetUpGame(engine, GameOptions{}, message)) << message;
    GameContent* content = GameContent::Find(engine.assets);
    ASSERT_NE(content, nullptr);
    // The level channel must point at the very objects the engine uses; a second services or prefs
    // object would take reports and saves that nobody reads.
    EXPECT_EQ(content->levelEventSo.publisherServices, PublisherServices::Find(engine.assets));
    EXPECT_EQ(content->levelEventSo.prefs, &engine.prefs);
    ASSERT_TRUE(engine.scenes.Has(GameScene::kBuildIndex));

    engine.scenes.LoadSceneNow(GameScene::kBuildIndex);
    // A few frames let start-up work that is spread over frames run before the prefs and the log
    // are examined.
    for (int i = 0; i < 3; ++i) engine.Tick(engine.FixedStep());
    // Only the saved keys are written by a level start.
    EXPECT_EQ(engine.prefs.All(), (std::map<std::string, int>{{"LevelLoopCount", 0}}));
    // Set-up can succeed and the scene still log errors while it starts, so the log is searched as
    // well.
    for (const engine::LogEntry& entry : engine.log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace
}  // namespace game
