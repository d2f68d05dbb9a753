// TutorialHeadlessTest.cpp -- the tutorial in headless runs of the shipped first level: played
// through scripted moves on a fresh install, and absent for a player who has done it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/headless/HeadlessSession.hpp"
#include "game/presentation/TransitionData.hpp"

namespace game {
namespace {

using Json = nlohmann::json;

Json HeadlessReport(std::vector<std::string> args) {
    TransitionData::isTransitionIn = true;  // each run is a fresh process
    args.insert(args.begin(), {"--headless", "--json", "--seed", "5"});
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessCommand(args, out, err), 0) << err.str();
    return Json::parse(out.str());
}

// The report's events with a name in `names`, in order.
std::vector<std::string> Only(const Json& events, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const Json& e : events)
        if (std::find(names.begin(), names.end(), e.get<std::string>()) != names.end()) out.push_back(e);
    return out;
}

// The reported stack of the cell at (x, y); null when the board has no such cell.
Json StackAt(const Json& report, int x, int y) {
    for (const Json& cell : report["cells"])
        if (cell["x"] == x && cell["y"] == y) return cell["stack"];
    return nullptr;
}

const std::vector<std::string> kTutorialAndPlacements = {
    "OnLevelStarted",
    "OnDragDropTutorialRequest",
    "OnDragDropTutorialGridResponse",
    "OnDragDropTutorialSlotResponse",
    "OnDragDropTutorialStepOneStarted",
    "OnHatGroupPlaced",
    "OnDragDropTutorialStepOneCompleted",
    "OnDragDropTutorialStepTwoStarted",
    "OnDragDropTutorialStepTwoCompleted",
    "OnDragDropTutorialEnded",
};

TEST(TutorialHeadless, AFreshInstallPlaysTheTutorialWithTheTwoMovesItShows) {
    // Step one shows the third slot onto cell (0, 0), step two the second onto (1, 0).
    const Json rep = HeadlessReport({"--moves", "2:0,0 1:1,0"});
    std::vector<std::string> expected = {"OnLevelStarted", "OnDragDropTutorialRequest"};
    // The two answers come in the order the board and the tray subscribed.
    const std::vector<std::string> answers = Only(rep["events"], {"OnDragDropTutorialGridResponse", "OnDragDropTutorialSlotResponse"});
    ASSERT_EQ(answers.size(), 2u);
    expected.insert(expected.end(), answers.begin(), answers.end());
    expected.insert(expected.end(), {"OnDragDropTutorialStepOneStarted", "OnHatGroupPlaced", "OnDragDropTutorialStepOneCompleted",
                                     "OnDragDropTutorialStepTwoStarted", "OnHatGroupPlaced", "OnDragDropTutorialStepTwoCompleted"});
    EXPECT_EQ(Only(rep["events"], kTutorialAndPlacements), expected);
    EXPECT_NE(answers[0], answers[1]);
    EXPECT_EQ(rep["prefs"]["DragDropTutorial"], 1);
    for (const Json& cell : rep["cells"]) EXPECT_EQ(cell["locked"], false) << cell.dump();
    EXPECT_EQ(rep["goals"], Json::parse(R"([{"hatLevel":0,"remaining":5}])")) << "the five hats met on cell (1, 0) and merged";
}

TEST(TutorialHeadless, APlayerWhoHasDoneItMayStartAnywhere) {
    const Json rep = HeadlessReport({"--prefs", "DragDropTutorial=1", "--moves", "2:2,1 1:1,0"});
    EXPECT_EQ(Only(rep["events"], kTutorialAndPlacements), (std::vector<std::string>{"OnLevelStarted", "OnHatGroupPlaced", "OnHatGroupPlaced"}));
    for (const Json& cell : rep["cells"]) EXPECT_EQ(cell["locked"], false);
    EXPECT_EQ(StackAt(rep, 2, 1), Json::parse("[0, 0, 0]"));
    EXPECT_EQ(StackAt(rep, 1, 0), Json::parse("[0, 0]"));
}

}  // namespace
}  // namespace game
