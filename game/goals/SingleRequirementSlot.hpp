// SingleRequirementSlot.hpp -- one goal of the bar: the required hat's picture, the number of
// hats still needed and, once met, a tick. It takes the hats of a stack that merges into it:
// each hat shrinks away on the board while a flat picture of it flies up to the slot.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/data/LevelRequirement.hpp"
#include "game/hats/HatRun.hpp"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class PlaySnapshot;

class RequirementController;
class SingleHat;
struct HatAnimationsSo;
struct HatPropertiesSo;

class SingleRequirementSlot : public engine::Component {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    // Set in the template.
    const HatAnimationsSo* _hatAnimationsSo = nullptr;
    const HatPropertiesSo* hatPropertiesSo = nullptr;
    engine::Image* _requirementHatImage = nullptr;
    engine::RectTransform* _requirementHatImageRectTransform = nullptr;
    engine::Text* _requirementCountText = nullptr;
    engine::GameObject* _requirementCompletedTick = nullptr;

    void Start() override;

    // This slot's own copy of its requirement; hatCount is the number of hats still needed.
    const LevelRequirement& GetLevelRequirement() const { return _levelRequirement; }
    // Takes the requirement and starts the slot's pop-in and count-up; returns at once.
    void SetRequirementData(LevelRequirement levelRequirement, RequirementController* requirementController);
    // Flies every hat into the slot (top hat first when given top first), then after 150 ms
    // hands the hats back to the pool.
    engine::Task<void> TakeHatsForMergeAsync(HatRun hatsForMerge);

private:
    void UpdateText();
    engine::Task<void> UpdateTextWithAnimAsync();
    engine::Sequence TakeHatsSequence(const HatRun& hats);
    engine::Sequence TakeSingleHatTween(SingleHat* singleHat);
    engine::Tween ScaleHatImageTween();
    engine::Vec3 GetUiPosition(engine::Vec3 worldPos) const;
    void DecreaseRequirementCount();

    LevelRequirement _levelRequirement;
    RequirementController* _requirementController = nullptr;
    engine::Camera* _mainCamera = nullptr;
    engine::Tween _requirementHatScaleTween;
};

}  // namespace game
