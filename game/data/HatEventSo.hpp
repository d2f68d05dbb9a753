// HatEventSo.hpp -- the hat channel: placement and merging of hat groups on the board, and the
// shared list of groups whose placement animation is running.
#pragma once

#include <vector>

#include "game/data/ChannelEvent.hpp"

namespace game {

class HatGroup;
class SingleGrid;
class SingleRequirementSlot;

class HatEventSo {
public:
    ChannelEvent<HatGroup*, SingleGrid*> OnHatGroupPlaced;
    ChannelEvent<> OnHatGroupHatTransferCompleted;
    ChannelEvent<SingleGrid*> OnHatGroupCheckingForMerge;
    ChannelEvent<SingleGrid*> OnHatGroupMerged;
    ChannelEvent<HatGroup*> OnHatMergeRequestForRequirement;
    ChannelEvent<HatGroup*, SingleRequirementSlot*> OnHatGroupMergeResponseForRequirement;

    // Groups between the start of their placement on a cell and just before OnHatGroupPlaced.
    std::vector<HatGroup*> placingHatGroups;

    void InvokeOnHatGroupPlaced(HatGroup* group, SingleGrid* grid) const { OnHatGroupPlaced.Invoke(group, grid); }
    void InvokeOnHatGroupHatTransferCompleted() const { OnHatGroupHatTransferCompleted.Invoke(); }
    void InvokeOnHatGroupCheckingForMerge(SingleGrid* grid) const { OnHatGroupCheckingForMerge.Invoke(grid); }
    void InvokeOnHatGroupMerged(SingleGrid* mergedGrid) const { OnHatGroupMerged.Invoke(mergedGrid); }
    void InvokeOnHatMergeRequestForRequirement(HatGroup* hatGroup) const { OnHatMergeRequestForRequirement.Invoke(hatGroup); }
    void InvokeOnHatMergeResponseForRequirement(HatGroup* hatGroup, SingleRequirementSlot* reqSlot) const {
        OnHatGroupMergeResponseForRequirement.Invoke(hatGroup, reqSlot);
    }
};

}  // namespace game
