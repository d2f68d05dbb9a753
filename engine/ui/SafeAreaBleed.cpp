// SafeAreaBleed.cpp -- the backdrop's offsets from the screen's insets.
#include "engine/ui/SafeAreaBleed.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

const Canvas* SafeAreaBleed::FindCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

void SafeAreaBleed::Update() {
    const Screen& s = engine().screen;
    if (s.width != _fittedFor.width || s.height != _fittedFor.height || s.safeInsets != _fittedFor.safeInsets) Fit();
}

void SafeAreaBleed::Fit() {
    auto* rt = ComponentAs<RectTransform>(&transform());
    const Canvas* canvas = FindCanvas();
    const Screen& screen = engine().screen;
    if (!rt || !canvas || screen.width <= 0 || screen.height <= 0) return;
    // How far the canvas's area falls short of the screen on each side, in its units.
    const Rect area = canvas->AreaOn(screen);
    const float scale = canvas->ScaleOn(screen);
    const Vec2 below = area.min() / scale;
    const Vec2 above = (Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) - area.max()) / scale;
    // Stretched over the parent, the rectangle runs from anchoredPosition - sizeDelta * pivot
    // to anchoredPosition + sizeDelta * (1 - pivot) around the parent's edges.
    const Vec2 size = below + above;
    const Vec2 anchored = size * rt->pivot() - below;
    if (rt->anchorMin() != Vec2(0.0f) || rt->anchorMax() != Vec2(1.0f)) rt->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->anchoredPosition() != anchored) rt->SetAnchoredPosition(anchored);
    _fittedFor = screen;
}

}  // namespace engine
