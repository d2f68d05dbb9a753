// Canvas.cpp -- fitting the canvas to the screen.
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Canvas::~Canvas() {
    if (_system) _system->Unregister(*this);
}

RectTransform& Canvas::rectTransform() const {
    auto* rt = ComponentAs<RectTransform>(&transform());
    assert(rt && "Canvas: its object must be created with a RectTransform");
    return *rt;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ExpandScaleFor(Vec2 screen, Vec2 reference) { return std::min(screen.x / reference.x, screen.y / reference.y); }

void Canvas::Refresh() {
    if (!ComponentAs<RectTransform>(&transform())) return;
    const Screen& screen = engine().screen;
    if (screen.width <= 0 || screen.height <= 0) return;  // a minimised window: keep the last fit
    const Vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // The scale is worked out again only when what it depends on has changed: this runs every frame.
    const Fit fit{pixels, referenceResolution, scaleMode, matchWidthOrHeight};
    if (!_fitted || !(fit == _fit)) {
        _scaleFactor = scaleMode == ScaleMode::Expand ? ExpandScaleFor(pixels, referenceResolution)
                                                      : ScaleFor(pixels, referenceResolution, matchWidthOrHeight);
        _fit = fit;
        _fitted = true;
    }
    const float scale = _scaleFactor;
    RectTransform& rt = rectTransform();

    if (rt.anchorMin() != Vec2(0.0f) || rt.anchorMax() != Vec2(0.0f)) rt.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    if (rt.pivot() != Vec2(0.5f)) rt.SetPivot(Vec2(0.5f));
    if (rt.sizeDelta() != pixels / scale) rt.SetSizeDelta(pixels / scale);
    rt.SetLocalRotation(kIdentityQuat);
    rt.SetLocalScale({scale, scale, scale});
    rt.SetPosition({pixels.x * 0.5f, pixels.y * 0.5f, 0.0f});
}

void Canvas::Awake() {
    if (!ComponentAs<RectTransform>(&transform())) {
        engine().log.Error("Canvas: " + gameObject().name() + " has no RectTransform; create it with CreateObject<RectTransform>");
        return;
    }
    engine().ui.Register(*this);
    Refresh();
}

void Canvas::OnDestroy() {
    if (_system) _system->Unregister(*this);
}

}  // namespace engine
