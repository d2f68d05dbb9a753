// GoalTemplates.cpp -- building the goal slot and flying hat image templates.
#include "game/scene/GoalTemplates.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameContent.hpp"
#include "game/goals/HatSprite2D.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/ArtSprites.hpp"

namespace game {

using engine::Vec2;

// Builds the goal slot and the hat picture in code, as prefabs whose lambdas make a fresh object
// tree on each call. A lambda creates the root under the given parent, adds the component, then
// hangs child elements below it and stores their addresses in the component's fields. Child
// elements go through the placement helper here, which other scene steps share, and images through
// a decoration helper that ignores the pointer. With stretched anchors the size is added to the
// anchored span, so a zero size fills the parent.
engine::RectTransform& CreateUiElement(engine::Scene& scene, std::string name, engine::Transform& parent, const UiPlacement& at) {
    auto& rt = static_cast<engine::RectTransform&>(scene.CreateObject<engine::RectTransform>(std::move(name), &parent).transform());
    rt.SetAnchors(at.anchorMin, at.anchorMax);
    rt.SetPivot(at.pivot);
    rt.SetSizeDelta(at.size);
    rt.SetAnchoredPosition(at.anchored);
    return rt;
}

namespace {
// Goal pictures and cards are decoration: the pointer passes through them.
engine::Image& AddDecoration(engine::RectTransform& rt, engine::Color color) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}
}  // namespace

// The lambda holds content by reference and the slot keeps addresses inside it, so content must
// outlive both the prefab and its slots.
engine::Prefab<SingleRequirementSlot> SingleRequirementSlotTemplate(GameContent& content) {
    return {[&content](engine::Scene& scene, engine::Transform* parent) -> SingleRequirementSlot& {
        engine::GameObject& root = scene.CreateObject<engine::RectTransform>("SingleRequirementSlot", parent);
        auto& rootRect = static_cast<engine::RectTransform&>(root.transform());
        rootRect.SetSizeDelta(kGoalSlotSize);
        // The children sit under this root, so its zero scale hides the whole card, not just the
        // background.
        rootRect.SetLocalScale(engine::Vec3(0.0f));
        const ArtSprites& art = ArtSprites::Of(scene.engine().assets);
        AddDecoration(rootRect, palette::kCream).sprite = &art.smallPanel;

        auto& slot = root.AddComponent<SingleRequirementSlot>();
        slot._hatAnimationsSo = &content.hatAnimationsSo;
        slot.hatPropertiesSo = &content.hatPropertiesSo;

        // Offsets run from the card's centre, whose edges lie at 130 above and below. The picture
        // spans -40 to 110, and the count below it -120 to -50, which leaves a gap of 10.
        engine::RectTransform& picture = CreateUiElement(scene, "HatImage", rootRect, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150.0f, 150.0f}, {0.0f, 35.0f}});
        slot._requirementHatImage = &AddDecoration(picture, engine::Color{});
        slot._requirementHatImageRectTransform = &picture;

        engine::RectTransform& count = CreateUiElement(scene, "CountText", rootRect, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {180.0f, 70.0f}, {0.0f, -85.0f}});
        auto& label = count.gameObject().AddComponent<engine::Text>();
        label.text = std::string(1, '0');  // (a literal trips a false -Wrestrict in g++ 12)
        label.fontSize = 56.0f;
        label.color = palette::kCharcoal;
        slot._requirementCountText = &label;

        // Shares the count's centre at -85 and starts inactive, so the two don't overlap on a new
        // slot.
        engine::RectTransform& tick = CreateUiElement(scene, "Tick", rootRect, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, -85.0f}});
        AddDecoration(tick, engine::Color{1, 1, 1, 1}).sprite = &art.tickBadge;
        tick.gameObject().SetActive(false);
        slot._requirementCompletedTick = &tick.gameObject();
        return slot;
    }};
}

// Captures nothing, so this prefab depends on no content. The scale is left alone here, unlike the
// goal slot's.
engine::Prefab<HatSprite2D> HatSprite2DTemplate() {
    return {[](engine::Scene& scene, engine::Transform* parent) -> HatSprite2D& {
        engine::GameObject& root = scene.CreateObject<engine::RectTransform>("HatSprite2D", parent);
        auto& rect = static_cast<engine::RectTransform&>(root.transform());
        rect.SetSizeDelta(Vec2(120.0f, 120.0f));
        auto& picture = root.AddComponent<HatSprite2D>();
        // Rect, image and component sit on one object, so these pointers need no child lookup.
        picture.rectTransform = &rect;
        picture.baseImage = &AddDecoration(rect, engine::Color{});
        return picture;
    }};
}

}  // namespace game
