// GameSceneUi.cpp -- the game scene's screen-space steps: the scene wipe on its own canvas
// (among the single-instance managers) and the goal bar on its canvas.
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/GameContent.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/presentation/SceneTransitionManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GoalTemplates.hpp"

namespace game {

using engine::Vec2;

namespace {
engine::RectTransform& CreateCanvas(engine::Scene& scene, const char* name, int sortingOrder, engine::Canvas::ScaleMode mode) {
    engine::GameObject& obj = scene.CreateObject<engine::RectTransform>(name);
    auto& canvas = obj.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = mode;
    return static_cast<engine::RectTransform&>(obj.transform());
}
}  // namespace

void GameScene::BuildSceneTransition(engine::Scene& scene, GameContent& content) {
    // Its own canvas above every other, so the wipe covers the HUD and the result screens too.
    // Matching the width keeps the canvas 1080 units wide at any aspect, so a panel slid 3000
    // units sideways is off even a landscape screen.
    engine::RectTransform& canvas = CreateCanvas(scene, "TransitionCanvas", kTransitionCanvasOrder, engine::Canvas::ScaleMode::MatchWidthOrHeight);
    engine::RectTransform& root = CreateUiElement(scene, "SceneTransitionManager", canvas, kStretch);
    engine::RectTransform& panel = CreateUiElement(scene, "TransitionPanel", root, kStretch);
    auto& transition = root.gameObject().AddComponent<SceneTransitionManager>();
    transition.transitionImage = &panel.gameObject().AddComponent<engine::Image>();  // also takes presses while it covers
    transition.transitionPanel = &panel;
    transition.uiEventSo = &content.uiEventSo;
}

void GameScene::BuildGoalBar(engine::Scene& scene, GameContent& content) {
    // The whole reference layout shows at any aspect, so the bar stays at the top of a landscape window.
    engine::RectTransform& canvas = CreateCanvas(scene, "GoalCanvas", kGoalCanvasOrder, engine::Canvas::ScaleMode::Expand);
    canvas.gameObject().GetComponent<engine::Canvas>()->fitSafeArea = true;  // below a notch, as the HUD's top row
    engine::RectTransform& root = CreateUiElement(scene, "RequirementController", canvas, kStretch);
    // The bar hangs from the top edge; the opening moves it between -850 and -286 below it.
    engine::RectTransform& bar = CreateUiElement(scene, "RequirementBar", root, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {1000.0f, kGoalBarHeight}, {0.0f, kGoalBarRestY}});
    auto& layout = bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 24.0f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;

    auto& goals = root.gameObject().AddComponent<RequirementController>();
    goals._levelEventSo = &content.levelEventSo;
    goals._hatPropertiesSo = &content.hatPropertiesSo;
    goals._tutorialEventSo = &content.tutorialEventSo;
    goals._uiEventSo = &content.uiEventSo;
    goals._singleRequirementSlotPrefab = SingleRequirementSlotTemplate(content);
    goals._requirementSlotParent = &bar;
    goals._requirementSlotHorizontalLayoutGroup = &layout;
    goals._hatSprite2DPrefab = HatSprite2DTemplate();
}

}  // namespace game
