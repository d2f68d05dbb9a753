// SlotController.cpp -- building, handing out and drawing hat groups.
#include "game/tray/SlotController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/GridControllerDataSo.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/data/LevelDataSo.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/data/TutorialEventSo.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/tray/SingleSlot.hpp"

namespace game {

using engine::Vec3;

// Keeps the tray supplied with hat groups. A generated level turns the slots to match the board,
// queues the level's own groups and fills every slot from the front of that queue; once the queue
// runs dry, groups are drawn at random by the level's weights. Each placement empties one slot,
// and the tray is refilled only when all are empty. The level event has to arrive before the first
// random draw, since it supplies the weights.
void SlotController::Start() {
    levelEventSo->OnLevelGenerated.Subscribe(this, &SlotController::LevelEventSo_OnLevelGenerated);
    _hatEventSo->OnHatGroupPlaced.Subscribe(this, &SlotController::HatEventSo_OnHatGroupPlaced);
    if (tutorialEventSo)
        tutorialEventSo->OnDragDropTutorialRequest.Subscribe(this, &SlotController::TutorialEventSo_OnDragDropTutorialRequest);
}

// Mirrors Start, including the test for the optional tutorial event, so no event keeps calling a
// destroyed controller.
void SlotController::OnDestroy() {
    levelEventSo->OnLevelGenerated.Unsubscribe(this, &SlotController::LevelEventSo_OnLevelGenerated);
    _hatEventSo->OnHatGroupPlaced.Unsubscribe(this, &SlotController::HatEventSo_OnHatGroupPlaced);
    if (tutorialEventSo)
        tutorialEventSo->OnDragDropTutorialRequest.Unsubscribe(this, &SlotController::TutorialEventSo_OnDragDropTutorialRequest);
}

void SlotController::LevelEventSo_OnLevelGenerated(LevelDataSo* levelDataSo) {
    // Kept for the random draws, which may come long after this event, when the level's own groups
    // are used up.
    _levelDataSo = levelDataSo;
    const engine::Quat boardRotation = levelDataSo->gridControllerDataSo->gridControllerData.gridControllerEulerAngle;
    for (SingleSlot* slot : _slotList) {
        slot->transform().SetRotation(boardRotation);
        slot->hatGroupRot = engine::QuatToEuler(boardRotation);  // already in [0, 360)
    }
    GenerateHatGroups(levelDataSo);
}

namespace {
// Pool group into the tray's waiting line: shrunk to nothing under the tray.
HatGroup& TakeIntoTray(engine::Transform& tray) {
    HatGroup& group = ObjectPoolingManager::Instance->GetHatGroup();
    group.gameObject().SetActive(true);
    engine::Transform& t = group.transform();
    t.SetLocalScale(Vec3(0.0f));
    t.SetParent(&tray, true);
    // Set after the parent, so zero means the tray's origin and not the world's.
    t.SetLocalPosition(Vec3(0.0f));
    return group;
}
}  // namespace

// Builds all the level's groups up front and queues them in the order of the list, which is the
// order the player receives them.
void SlotController::GenerateHatGroups(LevelDataSo* levelData) {
    for (const HatGroupProperties& description : levelData->hatGroupPropertiesList) {
        HatGroup& group = TakeIntoTray(transform());
        group.GenerateHatsWithData(description);
        _hatGroups.push_back(&group);
    }
    FillSlots();
}

void SlotController::FillSlots() {
    for (SingleSlot* slot : _slotList) {
        // GetRandomHatGroup puts its group into the queue, so front() below has something to
        // return. With three slots and two groups left, the third slot gets a random one.
        if (_hatGroups.empty()) GetRandomHatGroup();
        slot->GiveHatGroup(_hatGroups.front());
        _hatGroups.erase(_hatGroups.begin());
    }
}

void SlotController::HatEventSo_OnHatGroupPlaced(HatGroup* placedHatGroup, SingleGrid* /*placedGrid*/) {
    // A group that came from no slot frees none.
    if (SingleSlot* slot = placedHatGroup->GetActiveSlot()) slot->SetActiveHatGroup(nullptr);
    // With three slots, the first two placements stop here and the third brings in a new set.
    if (!IsAllSlotsEmpty()) return;
    FillSlots();
}

bool SlotController::IsAllSlotsEmpty() const {
    for (const SingleSlot* slot : _slotList)
        if (!slot->IsEmpty()) return false;
    return true;
}

HatGroup* SlotController::GetRandomHatGroup() {
    // Must come before the draw: it sets the total and the ranges that the draw reads.
    CalculateHatProbabilities();
    const int differentLevels = engine().random.Range(1, 3);
    HatGroup* group = GenerateHatGroupWithProp(GetRandomHatProperty(differentLevels));
    _hatGroups.push_back(group);
    return group;
}

// Lays the weights end to end as ranges from zero: weights 50, 30 and 20 become 0 to 50, 50 to 80
// and 80 to 100. They need not add up to 100, because the total is kept as the upper limit of the
// draw. The ranges are written into the level data's own records.
void SlotController::CalculateHatProbabilities() {
    if (_isHatProbabilityCalculated) return;
    _hatProbabilities = &_levelDataSo->hatProbabilities;
    int total = 0;
    float previousMax = 0.0f;
    for (HatProbability& record : *_hatProbabilities) {
        record.minProbability = previousMax;
        record.maxProbability = record.minProbability + static_cast<float>(record.probability);
        previousMax = record.maxProbability;
        total += record.probability;
    }
    _totalProbability = static_cast<float>(total);
    _isHatProbabilityCalculated = true;
}

int SlotController::LevelAt(float r) const {
    if (!_hatProbabilities) return 0;
    // The lower end belongs to the range and the upper does not, so with those weights 50 falls in
    // the second. A record of weight zero has an empty range and can never match.
    for (const HatProbability& record : *_hatProbabilities)
        if (record.minProbability <= r && r < record.maxProbability) return record.level;
    return 0;  // r equal to the total, or an empty table
}

HatLevel SlotController::GetRandomHatLevel() {
    // The level is drawn before the count. Swapping the two would produce different groups from
    // the same random sequence.
    const float r = engine().random.Range(0.0f, _totalProbability);
    const int count = engine().random.Range(1, 4);
    return HatLevel{LevelAt(r), count};
}

bool SlotController::CanDrawLevelOtherThan(int level) const {
    if (!_hatProbabilities) return false;
    // Weightless records are skipped because LevelAt cannot return them through their range;
    // counting one would let the redraw loop run without end.
    for (const HatProbability& record : *_hatProbabilities)
        if (record.probability > 0 && record.level != level) return true;
    return false;
}

// Builds the group's entries one at a time, each a level and a count of hats.
HatGroupProperties SlotController::GetRandomHatProperty(int hatGroupDifferentHatCount) {
    HatGroupProperties description;
    for (int i = 0; i < hatGroupDifferentHatCount; ++i) {
        HatLevel entry = GetRandomHatLevel();
        // Only the entry just before is compared, so that neighbouring entries differ in level. A
        // redraw replaces the count along with the level, and a group may end up with fewer
        // entries than asked for.
        if (i > 0) {
            const int previous = description.hatLevels[static_cast<std::size_t>(i - 1)].level;
            // A table that cannot yield another level would make the redraw spin forever:
            // such a group keeps to the levels it has.
            if (!CanDrawLevelOtherThan(previous)) break;
            while (entry.level == previous) entry = GetRandomHatLevel();
        }
        description.hatLevels.push_back(entry);
    }
    return description;
}

// Takes an empty group from the pool and fills it, but leaves queueing to the caller.
HatGroup* SlotController::GenerateHatGroupWithProp(const HatGroupProperties& hatGroupProperties) {
    HatGroup& group = TakeIntoTray(transform());
    group.gameObject().SetActive(true);
    group.GenerateHatsWithData(hatGroupProperties);
    return &group;
}

}  // namespace game
