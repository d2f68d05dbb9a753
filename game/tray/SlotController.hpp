// SlotController.hpp -- the tray: fills its slots with the level's own hat groups first, then
// with random ones, and refills every slot at once when the last one has been emptied.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class PlaySnapshot;

class HatEventSo;
class HatGroup;
class LevelEventSo;
class SingleGrid;
class SingleSlot;
class TutorialEventSo;
struct HatGroupProperties;
struct HatLevel;
struct HatProbability;
struct LevelDataSo;

class SlotController : public engine::Component {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    // Set in the scene.
    std::vector<SingleSlot*> _slotList;
    HatEventSo* _hatEventSo = nullptr;
    LevelEventSo* levelEventSo = nullptr;
    TutorialEventSo* tutorialEventSo = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Built groups waiting for a slot, in hand-out order.
    const std::vector<HatGroup*>& WaitingHatGroups() const { return _hatGroups; }
    float TotalProbability() const { return _totalProbability; }

    // The random side of the tray, exposed for tests and tools.
    void CalculateHatProbabilities();
    HatLevel GetRandomHatLevel();
    // The level whose weight range holds the draw r; 0 when none does.
    int LevelAt(float r) const;
    HatGroupProperties GetRandomHatProperty(int hatGroupDifferentHatCount);
    void SetLevelData(LevelDataSo* levelDataSo) { _levelDataSo = levelDataSo; }

private:
    void LevelEventSo_OnLevelGenerated(LevelDataSo* levelDataSo);
    void HatEventSo_OnHatGroupPlaced(HatGroup* placedHatGroup, SingleGrid* placedGrid);
    // Tutorial (SlotControllerTutorial.cpp): answers with the slots the hand starts from.
    void TutorialEventSo_OnDragDropTutorialRequest();

    void GenerateHatGroups(LevelDataSo* levelData);
    void FillSlots();
    bool IsAllSlotsEmpty() const;
    HatGroup* GetRandomHatGroup();
    bool CanDrawLevelOtherThan(int level) const;
    HatGroup* GenerateHatGroupWithProp(const HatGroupProperties& hatGroupProperties);

    std::vector<HatGroup*> _hatGroups;
    LevelDataSo* _levelDataSo = nullptr;
    bool _isHatProbabilityCalculated = false;
    std::vector<HatProbability>* _hatProbabilities = nullptr;
    float _totalProbability = 0.0f;
};

}  // namespace game
