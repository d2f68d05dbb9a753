// GameSceneHud.cpp -- the game scene's heads-up steps: the HUD canvas, inside the phone's safe
// area, with the level label, the settings bar, the two result screens and the banner strip,
// then the confetti over the board.
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeAreaBleed.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameContent.hpp"
#include "game/presentation/ConfettiController.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GoalTemplates.hpp"
#include "game/scene/HudTemplates.hpp"
#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/ArtSprites.hpp"
#include "game/ui/BannerArea.hpp"
#include "game/ui/LevelCompletedScreenController.hpp"
#include "game/ui/LevelFailScreenController.hpp"
#include "game/ui/SettingsManager.hpp"
#include "game/ui/SingleSettingButton.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopCentre{0.5f, 1.0f};

// The label and the settings button share the strip above the goal bar.
constexpr float kTopRowY = -75.0f;

engine::Image& AddImage(engine::RectTransform& rt, engine::Color color, bool takesPointer) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = takesPointer;
    return image;
}

engine::Text& AddText(engine::RectTransform& rt, std::string text, float fontSize, engine::Color color) {
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

SingleSettingButton& CreateSettingButton(engine::Scene& scene, const char* name, engine::RectTransform& bar, float y,
                                         const engine::Sprite* on, const engine::Sprite* off) {
    engine::RectTransform& rt = CreateUiElement(scene, name, bar, {kTopCentre, kTopCentre, kCentre, {100.0f, 100.0f}, {0.0f, y}});
    auto& setting = rt.gameObject().AddComponent<SingleSettingButton>();
    setting.button = &rt.gameObject().AddComponent<engine::Button>();
    setting.image = &AddImage(rt, palette::kCharcoal, true);
    setting.positiveSprite = on;
    setting.negativeSprite = off;
    return setting;
}

// A result screen over the safe area, hidden until opened: a dimmed backdrop that covers the
// whole screen and takes the finger (holding it looks through the screen), the title that
// falls in from above the screen onto its mark, and the button that grows from nothing.
template <class Screen>
Screen& CreateResultScreen(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas, const ResultScreenLook& look) {
    engine::RectTransform& root = CreateUiElement(scene, look.name, canvas, kStretch);
    root.SetLocalScale(Vec3(0.0f));
    root.gameObject().AddComponent<engine::CanvasGroup>();
    engine::RectTransform& backdrop = CreateUiElement(scene, "Backdrop", root, kStretch);
    AddImage(backdrop, Rgb(0x2E2E33, 0.85f), true);
    backdrop.gameObject().AddComponent<engine::SafeAreaBleed>();

    engine::RectTransform& title = CreateUiElement(scene, "Title", root, {kCentre, kCentre, kCentre, {960.0f, 200.0f}, {0.0f, 1600.0f}});
    AddText(title, look.title, 104.0f, palette::kCream);
    engine::RectTransform& mark = CreateUiElement(scene, "TitleTarget", root, {kCentre, kCentre, kCentre, {960.0f, 200.0f}, {0.0f, 320.0f}});

    engine::RectTransform& buttonRect = CreateUiElement(scene, "Button", root, {kCentre, kCentre, kCentre, {560.0f, 180.0f}, {0.0f, -320.0f}});
    buttonRect.SetLocalScale(Vec3(0.0f));
    AddImage(buttonRect, look.buttonColor, true).sprite = &ArtSprites::Of(scene.engine().assets).pill;
    auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
    engine::RectTransform& caption = CreateUiElement(scene, "Caption", buttonRect, kStretch);
    AddText(caption, look.buttonCaption, 68.0f, palette::kCream);

    auto& screen = root.gameObject().AddComponent<Screen>();
    screen.button = &button;
    screen.txtTargetTransform = &mark;
    screen.txtRectTransform = &title;
    screen.buttonRectTransform = &buttonRect;
    screen.uiEventSo = &content.uiEventSo;
    return screen;
}

engine::ParticleSystem& CreateConfettiBurst(engine::Scene& scene, engine::Transform& parent, int index, Vec3 position, float tilt) {
    engine::GameObject& obj = scene.CreateObject("ConfettiBurst_" + std::to_string(index), &parent);
    obj.transform().SetLocalPosition(position);
    obj.transform().SetLocalEulerAngles({0.0f, 0.0f, tilt});
    auto& burst = obj.AddComponent<engine::ParticleSystem>();
    burst.burstCount = 70;
    burst.lifetime = 1.8f;
    burst.startSpeedMin = 5.0f;
    burst.startSpeedMax = 9.0f;
    burst.startSizeMin = 0.08f;
    burst.startSizeMax = 0.18f;
    burst.colors = {palette::kOrange, palette::kSkyBlue, palette::kYellow, palette::kReddishPurple, palette::kBluishGreen};
    burst.gravity = {0.0f, -7.0f, 0.0f};
    burst.shape = engine::ParticleSystem::Shape::Cone;
    burst.coneAngle = 30.0f;
    obj.AddComponent<engine::ParticleRenderer>().style = engine::ParticleRenderer::Style::Flake;  // paper bits
    return burst;
}

}  // namespace

engine::RectTransform& GameScene::BuildHud(engine::Scene& scene, GameContent& content) {
    engine::GameObject& obj = scene.CreateObject<engine::RectTransform>("HudCanvas");
    auto& hudCanvas = obj.AddComponent<engine::Canvas>();
    hudCanvas.sortingOrder = kHudCanvasOrder;
    hudCanvas.scaleMode = engine::Canvas::ScaleMode::Expand;  // the whole layout shows at any aspect
    hudCanvas.fitSafeArea = true;                              // clear of a notch and a home bar
    auto& canvas = static_cast<engine::RectTransform&>(obj.transform());

    // The label waits off the left edge until the level starts.
    engine::RectTransform& label = CreateUiElement(scene, "LevelText", canvas, {kTopLeft, kTopLeft, kCentre, {200.0f, 80.0f}, {-160.0f, kTopRowY}});
    auto& hud = obj.AddComponent<UIManager>();
    hud.levelEventSo = &content.levelEventSo;
    hud.levelTxtRectTransform = &label;
    hud.levelTxt = &AddText(label, "Level: 1", 46.0f, palette::kCharcoal);
    return canvas;
}

void GameScene::BuildSettingsBar(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas) {
    engine::RectTransform& root = CreateUiElement(scene, "SettingsManager", canvas, kStretch);
    // The button waits off the right edge until the level starts; the bar hangs closed below
    // the button's resting place and unfolds downwards.
    engine::RectTransform& buttonRect = CreateUiElement(scene, "SettingsButton", root, {kTopRight, kTopRight, kCentre, {110.0f, 110.0f}, {120.0f, kTopRowY}});
    AddImage(buttonRect, palette::kCharcoal, true).sprite = &ArtSprites::Of(scene.engine().assets).gear;
    engine::RectTransform& bar = CreateUiElement(scene, "SettingsBar", root, {kTopRight, kTopRight, kTopCentre, {120.0f, 400.0f}, {SettingsManager::kSettingButtonX, -140.0f}});
    bar.SetLocalScale(Vec3(1.0f, 0.0f, 1.0f));
    AddImage(bar, palette::kCream, false).sprite = &ArtSprites::Of(scene.engine().assets).pill;

    const SettingPictures pictures = SettingButtonPictures(scene.engine().assets);
    auto& settings = root.gameObject().AddComponent<SettingsManager>();
    settings.levelEventSo = &content.levelEventSo;
    settings.settingButton = &buttonRect.gameObject().AddComponent<engine::Button>();
    settings.settingBar = &bar;
    settings._settingButtonRectTransform = &buttonRect;
    settings._soundButton = &CreateSettingButton(scene, "SoundButton", bar, -70.0f, pictures.soundOn, pictures.soundOff);
    settings._hapticButton = &CreateSettingButton(scene, "HapticButton", bar, -200.0f, pictures.hapticOn, pictures.hapticOff);
    settings._privacyButton = &CreateSettingButton(scene, "PrivacyButton", bar, -330.0f, pictures.privacy, pictures.privacy);
}

void GameScene::BuildResultScreens(engine::Scene& scene, GameContent& content, engine::RectTransform& canvas) {
    auto* hud = canvas.gameObject().GetComponent<UIManager>();
    hud->levelCompletedScreenController = &CreateResultScreen<LevelCompletedScreenController>(scene, content, canvas, CompletedScreenLook());
    hud->levelFailScreenController = &CreateResultScreen<LevelFailScreenController>(scene, content, canvas, FailedScreenLook());
}

void GameScene::BuildBannerArea(engine::Scene& scene, engine::RectTransform& canvas) {
    // A strip along the bottom edge, as wide as the screen; its height is set on creation. The
    // game only keeps the room: its image is clear, so the strip shows the scene behind it
    // until a banner is put there.
    engine::RectTransform& strip = CreateUiElement(scene, "BannerArea", canvas, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    AddImage(strip, Rgb(0x2E2E33, 0.0f), false).SetEnabled(false);
    strip.gameObject().AddComponent<BannerArea>();
}

void GameScene::BuildConfetti(engine::Scene& scene, GameContent& content) {
    // Two bursts from the sides of the board leaning inwards, then one from behind it.
    engine::GameObject& obj = scene.CreateObject("ConfettiController");
    auto& confetti = obj.AddComponent<ConfettiController>();
    confetti.levelEventSo = &content.levelEventSo;
    confetti.confettiParticleSystems = {
        &CreateConfettiBurst(scene, obj.transform(), 0, {-3.2f, 0.0f, -2.0f}, -20.0f),
        &CreateConfettiBurst(scene, obj.transform(), 1, {3.2f, 0.0f, -2.0f}, 20.0f),
        &CreateConfettiBurst(scene, obj.transform(), 2, {0.0f, 0.0f, 2.5f}, 0.0f),
    };
}

}  // namespace game
