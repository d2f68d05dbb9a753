// GoalTemplates.hpp -- the goal bar's templates: one goal slot and one flying hat image, built
// in code as a prefab asset would hold them, and a helper shared by the UI steps of the scene.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class GameContent;
class HatSprite2D;
class SingleRequirementSlot;

// A slot: a card with the hat picture, the count below it and the tick that replaces the count.
// It is made at scale 0 and pops in when it receives its requirement.
engine::Prefab<SingleRequirementSlot> SingleRequirementSlotTemplate(GameContent& content);
// A flat hat picture, made at scale 0 by the pool.
engine::Prefab<HatSprite2D> HatSprite2DTemplate();

// A UI element as an editor would place it: anchors, pivot, size and anchored position.
struct UiPlacement {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 size{100.0f};
    engine::Vec2 anchored{0.0f};
};
// A goal slot's card: the picture, its count and its tick.
inline constexpr engine::Vec2 kGoalSlotSize{200.0f, 260.0f};

inline constexpr UiPlacement kStretch{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

engine::RectTransform& CreateUiElement(engine::Scene& scene, std::string name, engine::Transform& parent, const UiPlacement& at);

}  // namespace game
