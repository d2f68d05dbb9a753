// GameSceneTutorial.cpp -- the game scene's tutorial step: the overlay on the HUD canvas, over
// the result screens, under the tutorial controller that keeps it.
#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/GameContent.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GoalTemplates.hpp"
#include "game/scene/TutorialTemplates.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "game/tutorial/TutorialController.hpp"

namespace game {

void GameScene::BuildTutorialOverlay(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas) {
    engine::RectTransform& root = CreateUiElement(scene, "TutorialController", canvas, kStretch);
    auto& controller = root.gameObject().AddComponent<TutorialController>();
    controller.dragDropTutorial = &scene.Instantiate(DragDropTutorialTemplate(content), &root);
}

}  // namespace game
