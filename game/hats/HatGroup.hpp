// HatGroup.hpp -- one stack of hats, bottom first: where each hat stands, building a stack from
// a description, the drag side, the lock, the landing animation, the pair rule and transfer
// between stacks, and the merge.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/hats/HatGroupTransferResult.hpp"
#include "game/hats/HatRun.hpp"
#include "game/input/IDraggable.hpp"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class PlaySnapshot;

struct HatAnimationsSo;
struct HatGroupProperties;
class HatEventSo;
class IPlaceable;
class SingleGrid;
class SingleHat;
class SingleRequirementSlot;
class SingleSlot;

class HatGroup : public engine::Component, public IDraggable {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    // Set in the template.
    HatEventSo* hatEventSo = nullptr;
    const HatAnimationsSo* hatAnimationsSo = nullptr;
    engine::ParticleSystem* smokeParticle = nullptr;
    float _hatOffsetY = 0.35f;
    float _hatOffsetz = -0.083f;

    void Awake() override;
    void Start() override;

    // Stack state.
    std::vector<SingleHat*>& HatList() { return _hatList; }
    const std::vector<SingleHat*>& HatList() const { return _hatList; }
    SingleSlot* GetActiveSlot() const { return _currentSlot; }
    SingleGrid* CurrentGrid() const { return _currentGrid; }
    bool IsLocked() const { return _isLocked; }
    int HatCountForMerge() const { return _hatCountForMerge; }
    const engine::Sequence& HatAnimSeq() const { return _hatAnimSeq; }

    void InitHatGroup(int hatCountForMerge) { _hatCountForMerge = hatCountForMerge; }
    void GenerateHatsWithData(const HatGroupProperties& hatGroupProperties);
    void SetCurrentSlot(SingleSlot* slot) { _currentSlot = slot; }
    void SetCurrentGrid(SingleGrid* singleGrid) { _currentGrid = singleGrid; }
    void SetLockStatus(bool status) { _isLocked = status; }

    // Dragging (the drag handler calls these).
    void OnClick(engine::Vec3 mousePosition) override;
    void OnDrag(engine::Vec3 mousePosition) override;
    void OnRelease() override;

    // Moves the group at once and lands its hats on it; ends when the landing completes or is
    // killed by a newer one. A null parent is the scene root.
    engine::Task<void> HatAnimAsync(engine::Vec3 newHatPosition, engine::Transform* newHatParent, bool isReversed,
                                    std::optional<engine::Vec3> newRotation, bool isZOffset);
    // Takes the hat into the group where it stands and gives its stack position.
    engine::Vec3 SetParentHatAndGetPosition(SingleHat* hat, int index, bool zOffset);
    void UnparentAllHats();
    void ReOrderHats();

    engine::Vec3 GetPositionAtIndex(int index, bool zOffset) const;
    engine::Vec3 GetAvailablePosition(bool zOffset) const;
    // Takes the top run of `level` off the stack, top hat first.
    std::vector<SingleHat*> GetHatsFromLevel(int level);
    // The same into a run the caller keeps (emptied first).
    void GetHatsFromLevel(int level, HatRun& taken);
    void ResetHatGroup();
    // When empty: clears the cell, resets and returns to the pool; true then.
    bool CheckForDestroyHatGroup();

    // Transfer between neighbouring stacks.
    HatGroupTransferResult CheckForTransfer(HatGroup* hatGroup) const;
    engine::Task<void> TransferHatToOtherHatGroupAsync(HatGroup* gridPlacedHatGroup);
    bool IsIncludeDifferentHat() const;
    int GetHatCount(int hatLevel) const;
    // The level of the top hat; the stack must not be empty (throws std::logic_error).
    int TopLevel() const;
    // The spin of one transfer for a draw r from [0, 10]: +360 degrees up to 5, -360 above.
    static float SpinForDraw(float r);

    // Merge.
    engine::Task<bool> CheckForMerge();
    bool CheckHatGroupForMerge() const;

private:
    bool CanDraggable() const { return _currentGrid == nullptr; }
    IPlaceable* GetPlaceable() const;
    void ClearCurrentPlaceable();
    void UpdateCurrentPlaceable(IPlaceable* newPlaceable);
    void Place(SingleGrid* grid);
    engine::Sequence HatAnimSequence(bool isReversed, bool isZOffset);

    engine::Sequence HatTransferSequence(const HatRun& hatsForTransfer);
    engine::Sequence SingleHatTransferTween(engine::Transform& hatTransform, engine::Vec3 targetRotation, engine::Vec3 targetPos);

    engine::Task<void> MergeHatsWithScale();
    engine::Task<void> MergeHatsWithScaleAsync();
    engine::Task<void> MergeHatsWithTransferToReqSlot(SingleRequirementSlot* singleRequirementSlot);
    void ReleaseMergeLocks(SingleGrid* cell);
    engine::Sequence HatMergeSequence(const HatRun& hats);

    SingleSlot* _currentSlot = nullptr;
    SingleGrid* _currentGrid = nullptr;
    bool _isLocked = false;
    engine::LayerMask _gridMask;
    IPlaceable* _currentPlaceable = nullptr;
    std::vector<SingleHat*> _hatList;
    HatRun _vanishingHats;  // the run under the smoke, back to the pool when it has gone
    engine::Sequence _hatAnimSeq;
    int _hatCountForMerge = 0;
};

}  // namespace game
