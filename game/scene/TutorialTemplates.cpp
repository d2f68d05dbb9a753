// TutorialTemplates.cpp -- building the tutorial overlay: caption, hand and their groups.
#include "game/scene/TutorialTemplates.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameContent.hpp"
#include "game/scene/GoalTemplates.hpp"
#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/ArtSprites.hpp"
#include "game/tutorial/DragDropTutorial.hpp"

namespace game {

namespace {
// The overlay only shows: nothing on it takes the pointer, which belongs to the drag.
engine::Image& AddPicture(engine::RectTransform& rt, engine::Color color) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The caption under the goal bar, on a dark band; it starts hidden and fades in with its text.
engine::Text& BuildCaption(engine::Scene& scene, engine::RectTransform& overlay, engine::CanvasGroup*& group) {
    engine::RectTransform& caption = CreateUiElement(scene, "TutorialText", overlay, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {940.0f, 140.0f}, {0.0f, -560.0f}});
    group = &caption.gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    AddPicture(CreateUiElement(scene, "CaptionBand", caption, kStretch), Rgb(0x2E2E33, 0.8f));
    engine::RectTransform& label = CreateUiElement(scene, "Caption", caption, kStretch);
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.fontSize = 60.0f;
    text.color = palette::kCream;
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// A pointing hand whose pivot is the fingertip, so placing it at a screen point presses there.
engine::RectTransform& BuildHand(engine::Scene& scene, engine::RectTransform& overlay) {
    engine::RectTransform& hand = CreateUiElement(scene, "HandCursor", overlay, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.42f, 1.0f}, {150.0f, 150.0f}, {0.0f, 0.0f}});
    AddPicture(hand, Rgb(0xFFFFFF)).sprite = &ArtSprites::Of(scene.engine().assets).hand;
    return hand;
}
}  // namespace

engine::Prefab<DragDropTutorial> DragDropTutorialTemplate(GameContent& content) {
    return {[&content](engine::Scene& scene, engine::Transform* parent) -> DragDropTutorial& {
        engine::GameObject& root = scene.CreateObject<engine::RectTransform>("DragDropTutorial", parent);
        auto& overlay = static_cast<engine::RectTransform&>(root.transform());
        overlay.SetAnchors(kStretch.anchorMin, kStretch.anchorMax);
        overlay.SetSizeDelta(kStretch.size);
        overlay.SetAnchoredPosition(kStretch.anchored);
        auto& group = root.AddComponent<engine::CanvasGroup>();
        group.interactable = false;
        group.blocksRaycasts = false;

        auto& tutorial = root.AddComponent<DragDropTutorial>();
        tutorial.levelEventSo = &content.levelEventSo;
        tutorial.tutorialEventSo = &content.tutorialEventSo;
        tutorial.tutorialTxt = &BuildCaption(scene, overlay, tutorial.txtCanvasGroup);
        tutorial.handCursor = &BuildHand(scene, overlay);
        return tutorial;
    }};
}

}  // namespace game
