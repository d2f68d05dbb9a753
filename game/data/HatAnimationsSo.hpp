// HatAnimationsSo.hpp -- every timing and ease of the hat animations. Times are seconds; an
// ease is read from its standard name ("OutBack", "InOutSine", ...) when the asset is loaded.
// Every value comes from the asset.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"

namespace game {

struct HatAnimationsSo {
    // Transfer of hats between stacks.
    float hatTransferJumpForce = 0.0f;
    float transferDurationPerHat = 0.0f;
    float transferDelayPerHat = 0.0f;
    engine::Ease transferEase = engine::Ease::Linear;
    // Hats going into a goal slot.
    float scaleDownDurationForReqSlot = 0.0f;
    engine::Ease scaleDownEaseForReqSlot = engine::Ease::Linear;
    float hatImgScaleUpDurationForReqSlot = 0.0f;
    float delayPerHatForReqSlot = 0.0f;
    engine::Vec2 hatImgMovementDurationInterval{0.0f};  // (minimum, maximum)
    engine::Ease hatImgMovementEaseForReqSlot = engine::Ease::Linear;
    // Merge that vanishes.
    float hatMergeWithScaleDuration = 0.0f;
    float hatMergeWithScaleDelayPerHat = 0.0f;
    // Landing of hats on their stack.
    float hatPlacementDuration = 0.0f;
    float hatPlacementDelayPerHat = 0.0f;
    engine::Ease hatPlacementEase = engine::Ease::Linear;
};

}  // namespace game
