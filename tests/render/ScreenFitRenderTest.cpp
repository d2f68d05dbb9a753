// ScreenFitRenderTest.cpp -- every shipped level drawn at a portrait phone, a tall phone and a
// landscape window: the board fills the screen's width between the goal bar and the tray, no
// top hat of a stack up to the merge threshold lies under a HUD element, the background reaches
// every edge (no bars, no strip after a reload), and a held stack is drawn just above the
// pointer, less than a row of cells away.
#include "RenderFixture.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/input/ScriptedPointer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/gl/PngWriter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/input/DragHandler.hpp"
#include "game/presentation/BoardFraming.hpp"
#include "game/scene/art/HatArt.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "game/ui/SettingsManager.hpp"
#include "tests/support/GameHarness.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// Plays the shipped levels in a game harness at several screen sizes and checks the layout both as
// projected rectangles and as drawn pixels. Open brings a level to the point where stacks can be
// dragged; the helpers then turn HUD elements, hats and cells into screen rectangles that Overlap
// compares. Those rectangles have y growing upwards, while a Picture counts rows from the top.
// Pictures are drawn straight from the harness's engine, so the fixture's own engine is not used
// here.
struct ScreenCase {
    int width, height;
};
constexpr ScreenCase kScreens[] = {{1080, 1920}, {720, 1600}, {1600, 900}};

std::string Name(std::size_t level, const ScreenCase& s) {
    return "level " + std::to_string(level + 1) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The level `index` of the shipped list, played to the end of its opening.
void Open(game::testing::GameHarness& game, std::size_t index, const ScreenCase& s, bool tutorialDone = true) {
    // Assigns the whole screen value, so anything a caller set in it earlier is replaced. Screen
    // and preferences are both in place before Load, so the level is set up with them.
    game.engine.screen = {s.width, s.height, 0.0f};
    game.engine.prefs.SetInt("Level", static_cast<int>(index));
    if (tutorialDone) game.engine.prefs.SetInt("DragDropTutorial", 1);
    game.Load();
    // Looked up again on each poll, because the handler may not exist yet while the scene is being
    // set up.
    const auto started = [&] {
        const auto* drag = game.Find<game::DragHandler>();
        return drag && drag->CanClick();
    };
    ASSERT_TRUE(game.TickUntil(started, 900)) << "the opening ends with the level started";
    game.Tick(30);  // the level label and the settings button slide in
}

// Bounding box of the four corners, which also holds for a rotated or scaled element. The world
// corners are taken directly as screen pixels and z is dropped, so this only suits canvas
// elements.
Rect ScreenRect(const RectTransform& rt) {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const Vec3& c : rt.WorldCorners()) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The comparisons are strict, so rectangles that merely touch do not overlap: spans 0 to 10 and 10
// to 20 fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The HUD's rectangles that sit over the play area: goal cards, level label, settings button,
// and the tutorial caption while it is there.
std::vector<std::pair<std::string, Rect>> HudRects(const game::testing::GameHarness& game) {
    std::vector<std::pair<std::string, Rect>> out;
    Scene& scene = game.engine.scene();
    for (const auto* slot : scene.FindObjectsOfType<game::SingleRequirementSlot>())
        out.emplace_back("goal card", ScreenRect(*dynamic_cast<const RectTransform*>(&slot->transform())));
    // rfind with start position 0 can only match at the beginning, so this is a prefix test and
    // the level's number does not matter.
    for (const Text* t : scene.FindObjectsOfType<Text>())
        if (t->text.rfind("Level: ", 0) == 0) out.emplace_back("level label", ScreenRect(*t->rectTransform()));
    // The settings button and the caption are optional: when absent they are left out of the list,
    // and callers that depend on them must check for that.
    if (const auto* settings = scene.FindObjectOfType<game::SettingsManager>())
        out.emplace_back("settings button", ScreenRect(*settings->_settingButtonRectTransform));
    if (const auto* tutorial = scene.FindObjectOfType<game::DragDropTutorial>())
        out.emplace_back("tutorial caption", ScreenRect(*dynamic_cast<const RectTransform*>(tutorial->tutorialTxt->transform().parent())));
    return out;
}

// The largest hat model, so a box around it holds the top hat of any level.
struct HatExtent {
    float radius = 0, height = 0;
};
// Radius and height are maximised separately and may come from different models, so the box holds
// each of them. The radius is the largest |x| or |z| rather than the distance from the axis,
// because it is used as half the side of a square box.
HatExtent LargestHat() {
    HatExtent e;
    for (int level = 0; level < game::kHatLevelCount; ++level)
        for (const auto& v : game::HatMesh(level)->Made().vertices) {
            e.radius = std::max({e.radius, std::abs(v.position.x), std::abs(v.position.z)});
            e.height = std::max(e.height, v.position.y);
        }
    return e;
}

// Projects the eight corners of the box around a hat standing on `base` and bounds them on the
// screen. The result is at least as large as the hat's drawn outline, so a rectangle clear of it
// is clear of the hat too.
Rect TopHatRect(const Camera& camera, const Vec3& base, const HatExtent& hat) {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (float dx : {-hat.radius, hat.radius})
        for (float dz : {-hat.radius, hat.radius})
            for (float dy : {0.0f, hat.height}) {
                const Vec2 p(camera.WorldToScreenPoint(base + Vec3(dx, dy, dz)));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Every pixel of the outermost rows and columns is the game's background: the ground as lit,
// or the camera's clear colour where the ground ends (they are the same colour band).
::testing::AssertionResult EdgesAreBackground(const Picture& p, const Rgba& background) {
    // Wider than Near's default of 8, as lit ground and clear colour are close but not equal.
    constexpr int kTolerance = 14;
    auto check = [&](int x, int y) { return Near(p.At(x, y), background, kTolerance); };
    // Two pixels deep on each side; the first pixel that differs ends the search and is named in
    // the message.
    for (int x = 0; x < p.width; ++x)
        for (int y : {0, 1, p.height - 2, p.height - 1})
            if (!check(x, y))
                return ::testing::AssertionFailure() << "row " << y << " at x " << x << " is (" << p.At(x, y).r << ", " << p.At(x, y).g << ", "
                                                     << p.At(x, y).b << ")";
    for (int y = 0; y < p.height; ++y)
        for (int x : {0, 1, p.width - 2, p.width - 1})
            if (!check(x, y))
                return ::testing::AssertionFailure() << "column " << x << " at y " << y << " is (" << p.At(x, y).r << ", " << p.At(x, y).g << ", "
                                                     << p.At(x, y).b << ")";
    return ::testing::AssertionSuccess();
}

Rgba BackgroundOf(const game::testing::GameHarness& game) {
    const Color c = Camera::main(game.engine)->backgroundColor;
    // Adding 0.5 before the cast rounds to the nearest step instead of cutting off: 0.5 becomes
    // 127.5, then 128.
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f), 255};
}

// Written below the working directory for looking at by eye; no check reads the files back.
void Keep(const Picture& p, const std::string& name) {
    const auto dir = std::filesystem::current_path() / "screen_fit_pictures";
    std::filesystem::create_directories(dir);
    WritePng((dir / name).string(), p.width, p.height, p.pixels);
}

// The harness is a temporary that is gone when the count is returned. The loops call this in their
// condition, so it is built anew for each pass, before that pass creates its own game.
std::size_t ShippedLevelCount() { return game::testing::GameHarness().content().levelDatas.size(); }

}  // namespace

// Geometry is checked first, by projecting every possible top hat, and the drawn edges last.
// ASSERT is used inside the cell loops so that one misplaced hat ends the case instead of
// repeating the message for each cell and height.
TEST_F(RenderTest, EveryShippedLevelFillsTheScreenAndKeepsTopHatsClearOfTheHud) {
    const HatExtent hat = LargestHat();
    for (const ScreenCase& s : kScreens)
        for (std::size_t i = 0; i < ShippedLevelCount(); ++i) {
            SCOPED_TRACE(Name(i, s));
            game::testing::GameHarness game;
            Open(game, i, s);
            const Camera& camera = *Camera::main(game.engine);
            const game::BoardFraming& framing = *game.Find<game::BoardFraming>();
            const Rect tiles = framing.BoardBounds();
            // The board's share of the screen's width: at 1080 pixels the limits 0.85 and 0.9
            // allow 918 to 972.
            const float fill = tiles.width / static_cast<float>(s.width);
            EXPECT_LE(fill, 0.9f);
            if (s.width < s.height) {
                // A portrait board may stay narrower than 85% only when its height is what limits
                // it, that is when the block already takes 98% of the play area's height. In
                // landscape just the upper limit on the width applies.
                EXPECT_TRUE(fill >= 0.85f || framing.BlockBounds().height >= framing.PlayArea().height * 0.98f) << fill;
            }

            // The top hat of a stack of 1 up to the threshold, on every cell.
            const int threshold = game::RemoteManager::Instance->GetStackCountForMergeRemote();
            const auto hud = HudRects(game);
            // A goal card, the level label and the settings button at the least; a shorter list
            // would let the overlap checks pass without testing them.
            ASSERT_GE(hud.size(), 3u);
            float hudBottom = 1e9f;
            // With y growing upwards, r.y is a card's lower edge, so the minimum is the lowest
            // point of the goal bar.
            for (const auto& [what, r] : hud)
                if (what == "goal card") hudBottom = std::min(hudBottom, r.y);
            EXPECT_GT(hudBottom, tiles.y + tiles.height) << "the board is below the goal bar";
            for (const game::SingleGrid* cell : game.Find<game::GridController>()->AllGridsList()) {
                const Vec3 anchor = cell->stickmanController->hatParentTransform->position();
                for (int n = 1; n <= threshold; ++n) {
                    // The n-th hat sits n - 1 steps from the anchor, each 0.35 up and 0.083
                    // towards -Z: the third is at +0.70 and -0.166, the first on the anchor
                    // itself.
                    const Vec3 base = anchor + Vec3(0.0f, static_cast<float>(n - 1) * 0.35f, static_cast<float>(n - 1) * -0.083f);
                    const Rect top = TopHatRect(camera, base, hat);
                    for (const auto& [what, r] : hud) ASSERT_FALSE(Overlap(top, r)) << "the top hat of " << n << " is under the " << what;
                    ASSERT_GE(top.x, 0.0f);
                    ASSERT_LE(top.x + top.width, static_cast<float>(s.width));
                }
            }

            const Picture picture = Draw(game.engine, s.width, s.height);
            EXPECT_TRUE(EdgesAreBackground(picture, BackgroundOf(game)));
            // One picture per screen size is enough, so only the first level is kept.
            if (i == 0) Keep(picture, std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
        }
}

// Compares the picture's edges before and after a restart within one running game, because a strip
// left over from the reload cannot show in a freshly opened one.
TEST_F(RenderTest, NoStripIsLeftAtTheBottomAfterAReload) {
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        game::testing::GameHarness game;
        game.engine.screen.dpi = 440.0f;  // a phone's density, so the banner strip has a height
        Open(game, 0, s);
        // Open has assigned the whole screen value, so the density must be set again before
        // drawing.
        game.engine.screen.dpi = 440.0f;
        EXPECT_TRUE(EdgesAreBackground(Draw(game.engine, s.width, s.height), BackgroundOf(game))) << "cold start";
        // Try again, as the failed screen's button does: the covering wipe, then the reload.
        const Ref<game::DragHandler> before(game.Find<game::DragHandler>());
        game.content().uiEventSo.InvokeOnRestartLevelButtonClicked();
        // The old handler must be gone as well. Without that test the condition could hold at once
        // on the level still on screen, and the second picture would show the state before the
        // reload.
        const auto started = [&] {
            const auto* drag = game.Find<game::DragHandler>();
            return !before.alive() && drag && drag->CanClick();
        };
        ASSERT_TRUE(game.TickUntil(started, 900));
        EXPECT_TRUE(EdgesAreBackground(Draw(game.engine, s.width, s.height), BackgroundOf(game))) << "after the reload";
    }
}

// One press is held across all cells of a level: the stack is picked up from the tray once,
// carried over the board cell by cell, and released only after the last.
TEST_F(RenderTest, AHeldStackIsDrawnJustAboveThePointerOverEveryCellOfEveryBoard) {
    for (const ScreenCase& s : kScreens)
        for (std::size_t i = 0; i < ShippedLevelCount(); ++i) {
            SCOPED_TRACE(Name(i, s));
            game::testing::GameHarness game;
            // Installed before Open, so the scripted pointer is already the input when the level
            // starts.
            ScriptedPointer& pointer = ScriptedPointer::Install(game.engine.input);
            Open(game, i, s);
            const Camera& camera = *Camera::main(game.engine);
            // The second slot of the tray; at() throws if there are fewer than two. Its group is
            // kept in a variable because the same stack is followed during the whole drag.
            game::SingleSlot& slot = *game.Find<game::SlotController>()->_slotList.at(1);
            game::HatGroup* group = slot.ActiveHatGroup();
            ASSERT_NE(group, nullptr);
            // Only queues the press; the ticks that follow play it until the script is idle.
            // Reading positions before that would measure a stack that has not been picked up.
            pointer.PressWorld(camera, slot.transform().position() + Vec3(0, 0.3f, 0)).Hold(2);
            while (!pointer.idle()) game.Tick();
            for (const game::SingleGrid* cell : game.Find<game::GridController>()->AllGridsList()) {
                Vec3 ground = cell->transform().position();
                // Aims at the cell's point on the plane y = 0, so the height of the cell's own
                // transform does not shift the pointer.
                ground.y = 0.0f;
                pointer.MoveToWorld(camera, ground, 3).Hold(1);
                while (!pointer.idle()) game.Tick();
                const float base = camera.WorldToScreenPoint(group->transform().position()).y;
                // Pixels with y upwards, like WorldToScreenPoint, so the two heights can be
                // subtracted directly.
                const float finger = pointer.position().y;
                // Two rows' distance on the screen where this cell is.
                const float row = camera.WorldToScreenPoint(ground + Vec3(0, 0, 0.8f)).y - camera.WorldToScreenPoint(ground - Vec3(0, 0, 0.8f)).y;
                EXPECT_GT(base - finger, 0.0f) << "the stack is drawn above the finger, not under it";
                // `row` is the screen height of a span of 1.6 in z around this cell. If that is
                // 120 pixels and the pointer is at 600, the stack's origin must lie strictly
                // between 600 and 720.
                EXPECT_LT(base - finger, row) << "the stack is drawn over the cell under the finger";
            }
            pointer.Release();
            // Lets the game handle the release before the harness is destroyed.
            game.Tick(2);
        }
}

// Runs the first level with the tutorial not marked as done. Failures use EXPECT within the loops,
// so each covered cell or stack is reported.
TEST_F(RenderTest, TheTutorialCaptionCoversNoCellAndNoStack) {
    const HatExtent hat = LargestHat();
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        game::testing::GameHarness game;
        Open(game, 0, s, false);
        game.Tick(60);  // the caption has faded in
        const auto* tutorial = game.Find<game::DragDropTutorial>();
        ASSERT_NE(tutorial, nullptr) << "a fresh install opens with the tutorial";
        const Rect caption = ScreenRect(*dynamic_cast<const RectTransform*>(tutorial->tutorialTxt->transform().parent()));
        const Camera& camera = *Camera::main(game.engine);
        const int threshold = game::RemoteManager::Instance->GetStackCountForMergeRemote();
        for (const game::SingleGrid* cell : game.Find<game::GridController>()->AllGridsList()) {
            const Vec3 p = cell->transform().position();
            // Where the top hat of a full stack stands: with a threshold of 10 it is 9 * 0.35 =
            // 3.15 above the anchor.
            const Vec3 top = cell->stickmanController->hatParentTransform->position() + Vec3(0, (threshold - 1) * 0.35f, 0);
            Vec2 lo{1e9f}, hi{-1e9f};
            // The corners of a square 1.4 wide around the cell's centre. All four are projected,
            // since which of them ends up outermost on the screen depends on the camera.
            for (const Vec3& corner : {p + Vec3(-0.7f, 0, -0.7f), p + Vec3(0.7f, 0, 0.7f), p + Vec3(-0.7f, 0, 0.7f), p + Vec3(0.7f, 0, -0.7f)}) {
                lo = glm::min(lo, Vec2(camera.WorldToScreenPoint(corner)));
                hi = glm::max(hi, Vec2(camera.WorldToScreenPoint(corner)));
            }
            const Rect stack = TopHatRect(camera, top, hat);
            EXPECT_FALSE(Overlap(caption, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y})) << "a cell";
            EXPECT_FALSE(Overlap(caption, stack)) << "a stack";
        }
        // Nor a stack held anywhere over the board or the tray: those are all above the tray's pads.
        for (const game::SingleSlot* slot : game.Find<game::SlotController>()->_slotList) {
            const Vec3 p = slot->transform().position();
            // Compares the pad's edge on the -Z side with the caption's upper edge. A held stack
            // is drawn above the pointer, so with the pointer on a pad or higher it stays clear of
            // the caption.
            EXPECT_GT(camera.WorldToScreenPoint(p - Vec3(0, 0, 0.55f)).y, caption.y + caption.height) << "the tray is above the caption";
        }
        // The prefix keeps these files apart from the pictures of the same size kept by the first
        // case.
        Keep(Draw(game.engine, s.width, s.height), "tutorial-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
    }
}
