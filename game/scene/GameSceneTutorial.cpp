// GameSceneTutorial.cpp -- the game scene's tutorial step: the overlay on a canvas of its own,
// and the tutorial controller that keeps it.
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/GameContent.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/TutorialTemplates.hpp"
#include "game/tutorial/DragDropTutorial.hpp"
#include "game/tutorial/TutorialController.hpp"

namespace game {

void GameScene::BuildTutorialOverlay(engine::Scene& scene, GameContent& content) {
    engine::GameObject& canvas = scene.CreateObject<engine::RectTransform>("TutorialCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kTutorialCanvasOrder;
    auto& controller = canvas.AddComponent<TutorialController>();
    controller.dragDropTutorial = &scene.Instantiate(DragDropTutorialTemplate(content), &canvas.transform());
}

}  // namespace game
