// GameScene.hpp -- builds the game scene (build index 1): what a scene file would hold, with
// every editor-set field filled in from the installed content.
//
// Creation order is the scene's order, and the game depends on it:
//   1. camera                      2. ground
//   3. single-instance managers: remote manager first, then pools, audio, haptics, game
//      manager, scene transition
//   4. level manager               5. drag handler
//   6. tray with its slots         7. goal bar
//   8. canvas with HUD, settings bar, result screens, tutorial overlay, banner area
//   9. confetti
// Each step is one Build... function called from Build in this order; a new object goes into
// the step it belongs to.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class Engine;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class GameContent;

class GameScene {
public:
    static constexpr int kBuildIndex = 1;


    // Registers Build as the builder of build index 1.
    static void Register(engine::Engine& engine);
    // Needs the content and the publisher services installed by SetUpGame (or a test).
    static void Build(engine::Scene& scene);

private:
    static void BuildCamera(engine::Scene& scene, GameContent& content);
    static void BuildGround(engine::Scene& scene, GameContent& content);
    static void BuildManagers(engine::Scene& scene, GameContent& content);
    static void BuildLevelManager(engine::Scene& scene, GameContent& content);
    static void BuildAudioManager(engine::Scene& scene);
    static void BuildDragHandler(engine::Scene& scene, GameContent& content);
    static void BuildTray(engine::Scene& scene, GameContent& content);
    // Screen-space steps (GameSceneUi.cpp).
    static void BuildSceneTransition(engine::Scene& scene, GameContent& content);
    static void BuildGoalBar(engine::Scene& scene, GameContent& content);
    // Heads-up steps (GameSceneHud.cpp). BuildHud makes the HUD canvas the later steps place
    // their elements on, in this order, so each draws over the ones before.
    static engine::RectTransform& BuildHud(engine::Scene& scene, GameContent& content);
    static void BuildSettingsBar(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas);
    static void BuildResultScreens(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas);
    // The drag-and-drop tutorial overlay (GameSceneTutorial.cpp).
    static void BuildTutorialOverlay(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas);
    static void BuildBannerArea(engine::Scene& scene, engine::RectTransform& canvas);
    static void BuildConfetti(engine::Scene& scene, GameContent& content);
    static void ConnectFraming(engine::Scene& scene, engine::RectTransform& hudCanvas);

    static constexpr float kCameraPitch = 72.0f;       // degrees below the horizon
    static constexpr float kCameraFieldOfView = 20.0f;  // vertical, degrees
    static constexpr engine::Color kBackground{187.0f / 255.0f, 237.0f / 255.0f, 1.0f, 1.0f};  // the ground in the sun
    // The goal bar's resting place: its centre below the top edge, and its height.
    static constexpr float kGoalBarRestY = -286.0f;
    static constexpr float kGoalBarHeight = 300.0f;

    // The tray: its row's depth (towards the player) and slot spacing.
    static constexpr float kTrayZ = -4.3f;
    static constexpr float kTraySlotSpacing = 1.9f;
    static constexpr int kTraySlotCount = 3;
    // Canvas draw order: the goal bar under the HUD and screens, the wipe above everything.
    static constexpr int kGoalCanvasOrder = 0;
    static constexpr int kHudCanvasOrder = 10;
    static constexpr int kTransitionCanvasOrder = 100;
};

}  // namespace game
