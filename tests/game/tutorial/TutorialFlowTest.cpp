// TutorialFlowTest.cpp -- the drag-and-drop tutorial of a fresh install played through the
// real pointer, from the level's start to the overlay's removal; and a returning player's
// level, which has none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/input/DragHandler.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "game/tutorial/TutorialController.hpp"
#include "tests/game/tutorial/TutorialFixture.hpp"

namespace game {
namespace {

using engine::Vec2i;
using engine::Vec3;
using testing::LookChange;
using testing::TutorialFixture;

constexpr const char* kSaved = PlayerPrefsManager::DragDropTutorialKey;
const Vec2i kCell1{0, 0};
const Vec2i kCell2{1, 0};

// How the overlay looked in the moment it was destroyed.
struct OverlayEnd {
    float alpha = -1.0f;
    Vec3 handScale{-1.0f};
    std::string caption;
    double time = -1.0;
};

// Notes the overlay's end; goes with it, so it writes into the test's record.
struct OverlayEndProbe : engine::Component {
    const DragDropTutorial* tutorial = nullptr;
    OverlayEnd* out = nullptr;
    void OnDestroy() override {
        out->alpha = gameObject().GetComponent<engine::CanvasGroup>()->alpha();
        out->handScale = tutorial->handCursor->localScale();
        out->caption = tutorial->tutorialTxt->text;
        out->time = engine().time.time;
    }
};

// A callback added after the scene's own listeners, so it sees what they have done.
template <class... Args>
struct LateListener {
    ChannelEvent<Args...>* event = nullptr;
    LateListener(ChannelEvent<Args...>& e, std::function<void(Args...)> f) : event(&e) {
        event->Subscribe(this, HandlerId::Tag(this), std::move(f));
    }
    ~LateListener() { event->Unsubscribe(this, HandlerId::Tag(this)); }
};

std::vector<Vec2i> Cells(const std::vector<LookChange>& changes, bool disabled) {
    std::vector<Vec2i> out;
    for (const LookChange& c : changes)
        if (c.disabled == disabled) out.push_back(c.cell);
    return out;
}

// The cells of the board in list order, leaving out `skip`.
std::vector<Vec2i> ListOrder(testing::PlayFixture& f, std::vector<Vec2i> skip) {
    std::vector<Vec2i> out;
    for (const SingleGrid* g : f.board().AllGridsList())
        if (std::find(skip.begin(), skip.end(), g->GetGridPosition()) == skip.end()) out.push_back(g->GetGridPosition());
    return out;
}

// The k-th of a row of changes made one per 100 ms comes k waits of at least 100 ms after
// the first, each rounded up to a frame.
void ExpectOnePer100Ms(const std::vector<LookChange>& row, double start, double step) {
    for (std::size_t k = 0; k < row.size(); ++k) {
        const double after = row[k].time - start;
        EXPECT_GE(after, 0.1 * static_cast<double>(k) - 1e-6) << "change " << k;
        EXPECT_LE(after, (0.1 + step) * static_cast<double>(k) + 1e-6) << "change " << k;
    }
}

TEST(TutorialFlow, AFreshInstallIsTaughtBothPlacementsAndGetsItsBoardBack) {
    TutorialFixture t;
    testing::PlayFixture& f = t.f;
    GameContent& content = f.game.content();
    const double step = t.Step();

    // Request, answers, step one.
    ASSERT_TRUE(t.TickUntil([&] { return t.journal.Saw("OnDragDropTutorialStepOneStarted"); }));
    const int started = t.journal.First("OnLevelStarted").frame;
    EXPECT_GT(started, 30) << "the level started after the fixture began watching";
    EXPECT_EQ(t.journal.First("OnDragDropTutorialRequest").frame, started + 5);
    EXPECT_EQ(t.journal.First("OnDragDropTutorialSlotResponse").frame, started + 5) << "answered at once";
    EXPECT_EQ(t.journal.First("OnDragDropTutorialGridResponse").frame, started + 5);
    EXPECT_EQ(t.journal.First("OnDragDropTutorialStepOneStarted").frame, started + 7) << "two frames after both answers";
    EXPECT_EQ(t.journal.slots.first, &f.slot(2).transform()) << "step one starts from the third slot";
    EXPECT_EQ(t.journal.slots.second, &f.slot(1).transform());
    EXPECT_EQ(t.journal.grids.first, f.cell(0, 0).stickmanController->GetHatParentTransform());
    EXPECT_EQ(t.journal.grids.second, f.cell(1, 0).stickmanController->GetHatParentTransform());

    // Every cell but cell 1 goes grey and locked, in list order, one per 100 ms.
    const double stepOneAt = t.journal.First("OnDragDropTutorialStepOneStarted").time;
    t.Tick(45);
    const std::vector<LookChange> stepOne = t.LooksFrom(stepOneAt);
    EXPECT_EQ(Cells(stepOne, true), ListOrder(f, {kCell1}));
    EXPECT_TRUE(Cells(stepOne, false).empty());
    ExpectOnePer100Ms(stepOne, stepOneAt, step);
    for (const SingleGrid* g : f.board().AllGridsList()) EXPECT_EQ(g->IsAvailable(), g->GetGridPosition() == kCell1);

    // The first placement completes step one, and step two frees cell 2 within that raise.
    bool cell2FreeAtStepTwo = false, cell1LockedAtStepTwo = false;
    {
        LateListener<> probe(content.tutorialEventSo.OnDragDropTutorialStepTwoStarted, [&] {
            cell2FreeAtStepTwo = f.cell(1, 0).IsAvailable() && !t.Disabled(f.cell(1, 0));
            cell1LockedAtStepTwo = f.cell(0, 0).IsLocked() && t.Disabled(f.cell(0, 0));
        });
        t.Drop(2, kCell1);
    }
    EXPECT_TRUE(cell2FreeAtStepTwo);
    EXPECT_TRUE(cell1LockedAtStepTwo);
    EXPECT_EQ(t.journal.NamesFrom("OnHatGroupPlaced"),
              (std::vector<std::string>{"OnHatGroupPlaced", "OnDragDropTutorialStepOneCompleted", "OnDragDropTutorialStepTwoStarted"}));
    EXPECT_EQ(t.journal.First("OnDragDropTutorialStepTwoStarted").frame, t.journal.First("OnHatGroupPlaced").frame);
    EXPECT_EQ(testing::PlayFixture::Levels(*f.cell(0, 0).PlacedHatGroup()), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(f.game.engine.prefs.HasKey(kSaved)) << "nothing is saved before step two";

    // The second placement completes step two: saved at that moment, then the board frees
    // every cell, one per 100 ms.
    DragDropTutorial* overlay = f.game.Find<DragDropTutorial>();
    ASSERT_NE(overlay, nullptr);
    OverlayEnd probe;
    auto& endProbe = overlay->gameObject().AddComponent<OverlayEndProbe>();
    endProbe.tutorial = overlay;
    endProbe.out = &probe;
    int savedAtCompletion = -1;
    bool overlayThereAtCompletion = false;
    {
        LateListener<> listener(content.tutorialEventSo.OnDragDropTutorialStepTwoCompleted, [&] {
            savedAtCompletion = f.game.engine.prefs.GetInt(kSaved, -1);
            overlayThereAtCompletion = f.game.Find<DragDropTutorial>() != nullptr;
        });
        t.Drop(1, kCell2);
    }
    EXPECT_EQ(savedAtCompletion, 1);
    EXPECT_TRUE(overlayThereAtCompletion) << "saved before the overlay fades";
    const testing::JournalEntry completed = t.journal.First("OnDragDropTutorialStepTwoCompleted");
    EXPECT_EQ(t.journal.NamesFrom("OnDragDropTutorialStepTwoStarted"),
              (std::vector<std::string>{"OnDragDropTutorialStepTwoStarted", "OnHatGroupPlaced", "OnDragDropTutorialStepTwoCompleted"}));
    EXPECT_EQ(completed.frame, t.journal.entries.at(t.journal.entries.size() - 2).frame) << "raised by the second placement";

    ASSERT_TRUE(t.TickUntil([&] { return !f.game.Find<DragDropTutorial>(); }, 300));
    t.Tick(10);
    const std::vector<LookChange> end = t.LooksFrom(completed.time);
    EXPECT_EQ(Cells(end, false), ListOrder(f, {kCell2})) << "cell 2 was free already";
    EXPECT_TRUE(Cells(end, true).empty());
    // Cell 1 is freed at once; the rest keep their place in the list of six.
    const std::vector<Vec2i> all = ListOrder(f, {});
    for (const LookChange& c : end) {
        const auto k = static_cast<double>(std::find(all.begin(), all.end(), c.cell) - all.begin());
        EXPECT_GE(c.time - completed.time, 0.1 * k - 1e-6);
        EXPECT_LE(c.time - completed.time, (0.1 + step) * k + 1e-6);
    }
    for (const SingleGrid* g : f.board().AllGridsList()) EXPECT_FALSE(g->IsLocked());

    // The tutorial went first: cell 1 was freed before cell 2's resolution, so the two stacks
    // gathered and the five merged into the goal.
    EXPECT_EQ(RequirementController::Instance->RequirementSlots().front()->GetLevelRequirement().hatCount, 5);
    EXPECT_TRUE(f.cell(0, 0).IsEmpty());
    EXPECT_TRUE(f.cell(1, 0).IsEmpty());

    // The overlay shrank its hand, faded out and went away 1.75 s after the completion.
    EXPECT_EQ(probe.alpha, 0.0f);
    EXPECT_EQ(probe.handScale, Vec3(0.0f));
    EXPECT_EQ(probe.caption, "Reach the goal to complete the level");
    EXPECT_NEAR(probe.time - completed.time, 1.75, 2 * step);
    EXPECT_FALSE(f.game.Find<TutorialController>()->dragDropTutorial.alive());

    EXPECT_EQ(t.journal.Count("OnDragDropTutorialRequest"), 1);
    EXPECT_EQ(t.journal.Count("OnDragDropTutorialStepOneStarted"), 1);
    EXPECT_EQ(t.journal.Count("OnDragDropTutorialStepOneCompleted"), 1);
    EXPECT_EQ(t.journal.Count("OnDragDropTutorialStepTwoCompleted"), 1);
    EXPECT_EQ(t.journal.Count("OnDragDropTutorialEnded"), 0);
    EXPECT_EQ(f.game.engine.prefs.GetInt(kSaved), 1);
}

TEST(TutorialFlow, AReturningPlayerPlaysTheLevelWithNoneOfIt) {
    TutorialFixture t(true);
    testing::PlayFixture& f = t.f;
    EXPECT_EQ(f.game.Find<DragDropTutorial>(true), nullptr) << "removed at start-up";
    EXPECT_FALSE(f.game.Find<TutorialController>()->dragDropTutorial.alive());

    ASSERT_TRUE(t.TickUntil([&] { return f.game.Find<DragHandler>()->CanClick(); }));
    t.Tick(30);
    for (const SingleGrid* g : f.board().AllGridsList()) EXPECT_TRUE(g->IsAvailable());
    t.Drop(2, {2, 1});  // a cell the tutorial would have locked
    t.Drop(1, kCell2);
    t.Tick(60);

    EXPECT_EQ(testing::PlayFixture::Levels(*f.cell(2, 1).PlacedHatGroup()), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(testing::PlayFixture::Levels(*f.cell(1, 0).PlacedHatGroup()), (std::vector<int>{0, 0}));
    EXPECT_EQ(t.journal.TutorialEvents(), 0);
    EXPECT_TRUE(t.looks.empty()) << "no mannequin ever went grey";
    EXPECT_EQ(t.journal.Count("OnHatGroupPlaced"), 2);
}

}  // namespace
}  // namespace game
