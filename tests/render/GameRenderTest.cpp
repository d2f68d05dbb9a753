// GameRenderTest.cpp -- the real game, drawn: after its opening the picture shows the board,
// the tray, the goal bar and the level label; after a scripted move the board has changed.
// Both pictures are kept in the build folder for a look.
#include "RenderFixture.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/input/ScriptedPointer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/gl/PngWriter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/input/DragHandler.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "tests/support/GameHarness.hpp"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int kW = 540, kH = 960;

// A rectangle of the picture, top-left origin, clamped to it.
struct Box {
    int x0 = kW, y0 = kH, x1 = 0, y1 = 0;
    void Add(Vec2 screen) {  // screen point, origin bottom left
        const int x = static_cast<int>(screen.x), y = kH - 1 - static_cast<int>(screen.y);
        x0 = std::clamp(std::min(x0, x), 0, kW);
        x1 = std::clamp(std::max(x1, x + 1), 0, kW);
        y0 = std::clamp(std::min(y0, y), 0, kH);
        y1 = std::clamp(std::max(y1, y + 1), 0, kH);
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int area() const { return (x1 - x0) * (y1 - y0); }
};

Box ScreenBox(const RectTransform& rt) {
    Box b;
    for (const Vec3& c : rt.WorldCorners()) b.Add({c.x, c.y});
    return b;
}

// Share of the box's pixels that differ from its commonest colour: 0 for a flat fill.
double Busy(const Picture& p, const Box& b) {
    std::vector<int> counts(1 << 15, 0);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const Rgba c = p.At(x, y);
            ++counts[static_cast<std::size_t>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3))];
        }
    return b.area() ? 1.0 - static_cast<double>(*std::max_element(counts.begin(), counts.end())) / b.area() : 0.0;
}

double Changed(const Picture& a, const Picture& b, const Box& box) {
    int changed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) changed += Near(a.At(x, y), b.At(x, y), 12) ? 0 : 1;
    return box.area() ? static_cast<double>(changed) / box.area() : 0.0;
}

void Keep(const Picture& p, const char* name) {
    const auto dir = std::filesystem::current_path() / "game_pictures";
    std::filesystem::create_directories(dir);
    WritePng((dir / name).string(), p.width, p.height, p.pixels);
}

}  // namespace

TEST_F(RenderTest, TheGameIsDrawnAfterItsOpeningAndAMoveChangesTheBoard) {
    game::testing::GameHarness game;
    game.engine.screen = {kW, kH, 0.0f};
    ScriptedPointer& pointer = ScriptedPointer::Install(game.engine.input);
    game.Load();
    // The opening is over when the level has started and the pointer may pick up a group.
    auto started = [&] {
        const auto* drag = game.Find<game::DragHandler>();
        return drag && drag->CanClick();
    };
    ASSERT_TRUE(game.TickUntil(started, 900)) << "the opening ends with the level started";
    game.Tick(30);  // the level label and the settings button slide in
    const Picture opening = Draw(game.engine, kW, kH);
    Keep(opening, "opening.png");

    Scene& scene = game.engine.scene();
    const Camera& camera = *Camera::main(game.engine);
    Box board;
    game::GridController* grid = game.Find<game::GridController>();
    ASSERT_NE(grid, nullptr);
    for (const game::SingleGrid* cell : grid->AllGridsList()) {
        const Vec3 p = cell->transform().position();
        for (const Vec3 corner : {Vec3(-0.7f, 0, -0.7f), Vec3(0.7f, 0, 0.7f), Vec3(-0.7f, 1.7f, 0.7f), Vec3(0.7f, 1.7f, -0.7f)})
            board.Add(Vec2(camera.WorldToScreenPoint(p + corner)));
    }
    ASSERT_FALSE(board.empty());
    EXPECT_GT(Busy(opening, board), 0.2) << "the board is drawn";

    const auto* goals = scene.FindObjectOfType<game::RequirementController>();
    ASSERT_NE(goals, nullptr);
    std::vector<Image*> goalImages;
    goals->gameObject().GetComponentsInChildren(goalImages);
    Box bar;
    for (const Image* image : goalImages) {
        const RectTransform* rt = image->rectTransform();
        const Box b = rt ? ScreenBox(*rt) : Box{};
        if (b.empty() || b.area() < 16) continue;  // the pooled flying pictures wait at scale 0
        bar.Add({static_cast<float>(b.x0), static_cast<float>(kH - 1 - b.y0)});
        bar.Add({static_cast<float>(b.x1 - 1), static_cast<float>(kH - b.y1)});
    }
    ASSERT_FALSE(bar.empty()) << "the goal bar has its slots after the opening";
    EXPECT_GT(Busy(opening, bar), 0.2) << "the goal bar is drawn";

    const Text* label = nullptr;
    for (const Text* t : scene.FindObjectsOfType<Text>())
        if (t->text.rfind("Level: ", 0) == 0) label = t;  // not the result screens' titles
    ASSERT_NE(label, nullptr) << "a level label";
    const Box labelBox = ScreenBox(*label->rectTransform());
    int ink = 0;
    const Rgba want{static_cast<int>(label->color.r * 255), static_cast<int>(label->color.g * 255), static_cast<int>(label->color.b * 255), 255};
    for (int y = labelBox.y0; y < labelBox.y1; ++y)
        for (int x = labelBox.x0; x < labelBox.x1; ++x) ink += Near(opening.At(x, y), want, 24) ? 1 : 0;
    EXPECT_GT(ink, 40) << "the label's text is drawn in its colour";

    // A move: the middle tray group onto the first free cell.
    game::SlotController* tray = game.Find<game::SlotController>();
    ASSERT_NE(tray, nullptr);
    const Vec3 from = tray->_slotList.at(1)->transform().position() + Vec3(0, 0.3f, 0);
    const game::SingleGrid* target = nullptr;
    for (const game::SingleGrid* cell : grid->AllGridsList())
        if (!target && cell->IsEmpty()) target = cell;
    ASSERT_NE(target, nullptr);
    Vec3 to = target->transform().position();
    to.y = 0.0f;
    pointer.DragWorld(camera, from, to, 12, 2, 2);
    while (!pointer.idle()) game.Tick();
    game.Tick(90);
    EXPECT_FALSE(target->IsEmpty()) << "the move placed the group";
    const Picture moved = Draw(game.engine, kW, kH);
    Keep(moved, "moved.png");
    EXPECT_GT(Changed(opening, moved, board), 0.01) << "the board looks different after the move";
}
