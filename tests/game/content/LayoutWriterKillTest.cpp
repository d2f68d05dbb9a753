// LayoutWriterKillTest.cpp -- a large layout (60 x 60 cells) saved
// over and over by a child that is killed at random points: the file always loads as one of
// the saved layouts, never an older one than the last save that returned, and the temporaries
// of killed writers are cleared by the next write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/JsonDocument.hpp"
#include "engine/io/RegularFile.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/LayoutWriter.hpp"
#include "tests/support/ContentFixtures.hpp"
#include "tests/support/KillLoop.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 60;  // 3600 cells, about 100 KB of text: a write takes long enough to be cut

// The tool's kind of layout (cells linked to their neighbours); the board's x says which save it is.
GridControllerData Square(int side, float version) {
    GridControllerData data = testing::RectangleLayout(side, side);
    data.gridControllerPosition = {version, 0.0f, 0.0f};
    return data;
}

int Temporaries(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(".layout.json.tmp-", 0) == 0;
    return n;
}

TEST(LayoutWriterKill, EveryKillLeavesALayoutThatLoadsAndNoTemporaryOutlivesTheNextWrite) {
    const fs::path dir = fs::temp_directory_path() / ("milliner-layout-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "layout.json";
    std::string error;
    ASSERT_TRUE(LayoutWriter{}.Write(file, Square(kSide, 0.0f), error)) << error;
    float previous = 0.0f;
    int kills = 0;
    testsupport::KillLoop(
        testsupport::KillRounds(100), 11, 40000,
        [&](const std::function<void(std::int64_t)>& report) {
            std::string why;
            for (std::int64_t version = static_cast<std::int64_t>(previous) + 1;; ++version)
                if (LayoutWriter{}.Write(file, Square(kSide, static_cast<float>(version)), why)) report(version);
        },
        [&](std::int64_t lastSaved) {
            ++kills;
            std::string why;
            const auto text = engine::RegularFile::Read(file, why);
            const auto doc = text ? engine::JsonDocument::Parse(*text, why) : std::nullopt;
            ContentDiagnostics d;
            const auto layout = doc ? ContentLoader::ReadLayout(*doc, file.string(), d) : std::nullopt;
            EXPECT_TRUE(layout) << "kill " << kills << ": " << why << d.ErrorText();
            if (!layout) return false;
            const float version = layout->gridControllerPosition.x;
            EXPECT_EQ(layout->allGridDatas.size(), static_cast<std::size_t>(kSide * kSide));
            EXPECT_GE(version, previous) << "kill " << kills << ": an older layout came back";
            if (lastSaved >= 0) {
                EXPECT_GE(version, static_cast<float>(lastSaved)) << "kill " << kills;
            }
            previous = version;
            return !::testing::Test::HasFailure();
        });
    ASSERT_TRUE(LayoutWriter{}.Write(file, Square(2, previous + 1), error)) << error;
    EXPECT_EQ(Temporaries(dir), 0);
    std::printf("layout kill test: %d kills, version reached %g\n", kills, static_cast<double>(previous));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
