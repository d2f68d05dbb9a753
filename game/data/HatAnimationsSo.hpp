// HatAnimationsSo.hpp -- every timing and ease of the hat animations. Times are seconds; an
// ease is the standard name of an easing curve ("OutBack", "InOutSine", ...), checked when the
// asset is loaded. Every value comes from the asset.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace game {

struct HatAnimationsSo {
    // Transfer of hats between stacks.
    float hatTransferJumpForce = 0.0f;
    float transferDurationPerHat = 0.0f;
    float transferDelayPerHat = 0.0f;
    std::string transferEase;
    // Hats going into a goal slot.
    float scaleDownDurationForReqSlot = 0.0f;
    std::string scaleDownEaseForReqSlot;
    float hatImgScaleUpDurationForReqSlot = 0.0f;
    float delayPerHatForReqSlot = 0.0f;
    engine::Vec2 hatImgMovementDurationInterval{0.0f};  // (minimum, maximum)
    std::string hatImgMovementEaseForReqSlot;
    // Merge that vanishes.
    float hatMergeWithScaleDuration = 0.0f;
    float hatMergeWithScaleDelayPerHat = 0.0f;
    // Landing of hats on their stack.
    float hatPlacementDuration = 0.0f;
    float hatPlacementDelayPerHat = 0.0f;
    std::string hatPlacementEase;
};

}  // namespace game
