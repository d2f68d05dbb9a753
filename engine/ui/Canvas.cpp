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
    RectTransform* rt = RectOrNull();
    assert(rt && "Canvas: its object must be created with a RectTransform");
    return *rt;
}

RectTransform* Canvas::RectOrNull() const {
    // An object's transform is made with it and never replaced: once found, it is kept.
    if (!_rect) _rect = ComponentAs<RectTransform>(&transform());
    return _rect;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ExpandScaleFor(Vec2 screen, Vec2 reference) { return std::min(screen.x / reference.x, screen.y / reference.y); }

Rect Canvas::SafeAreaOf(const Screen& screen) {
    const ScreenInsets& in = screen.safeInsets;
    const long long left = std::max(0, in.left), top = std::max(0, in.top), right = std::max(0, in.right), bottom = std::max(0, in.bottom);
    const long long width = screen.width - left - right, height = screen.height - top - bottom;
    if (width <= 0 || height <= 0) return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width), static_cast<float>(height)};
}

Rect Canvas::AreaOn(const Screen& screen) const {
    if (fitSafeArea) return SafeAreaOf(screen);
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Canvas::ScaleOn(const Screen& screen) const {
    const Vec2 pixels = AreaOn(screen).size();
    return scaleMode == ScaleMode::Expand ? ExpandScaleFor(pixels, referenceResolution) : ScaleFor(pixels, referenceResolution, matchWidthOrHeight);
}

Canvas::Placed Canvas::Observe(const Screen& screen, const RectTransform& rt) const {
    return {screen.width, screen.height, screen.safeInsets, fitSafeArea, scaleMode, referenceResolution, matchWidthOrHeight, rt.edits()};
}

bool Canvas::InPlace(const Screen& screen, const RectTransform& rt) const {
    // Bits, not values, for the settings: a refit reads them, and -0 is not 0 to it.
    const Placed& p = _placed;
    return p.edits == rt.edits() && p.width == screen.width && p.height == screen.height && p.insets == screen.safeInsets &&
           p.fitSafeArea == fitSafeArea && p.mode == scaleMode && SameBits(p.reference, referenceResolution) &&
           SameBits(p.match, matchWidthOrHeight);
}

void Canvas::Refresh() {
    RectTransform* rect = RectOrNull();
    if (!rect) return;
    const Screen& screen = engine().screen;
    if (screen.width <= 0 || screen.height <= 0) return;  // a minimised window: keep the last fit
    // A canvas under another transform follows it: only a root canvas can tell it is in place.
    const bool root = !rect->parent();
    if (root && _isPlaced && InPlace(screen, *rect)) return;
    Place(screen, *rect);
    _placed = Observe(screen, *rect);
    _isPlaced = root;
}

void Canvas::Place(const Screen& screen, RectTransform& rt) {
    const Rect area = AreaOn(screen);
    const Vec2 pixels = area.size();
    // The scale is worked out again only when what it depends on has changed: this runs every frame.
    const Fit fit{pixels, referenceResolution, scaleMode, matchWidthOrHeight};
    if (!_fitted || !(fit == _fit)) {
        _scaleFactor = ScaleOn(screen);
        _fit = fit;
        _fitted = true;
    }
    const float scale = _scaleFactor;

    if (rt.anchorMin() != Vec2(0.0f) || rt.anchorMax() != Vec2(0.0f)) rt.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    if (rt.pivot() != Vec2(0.5f)) rt.SetPivot(Vec2(0.5f));
    if (rt.sizeDelta() != pixels / scale) rt.SetSizeDelta(pixels / scale);
    rt.SetLocalRotation(kIdentityQuat);
    rt.SetLocalScale({scale, scale, scale});
    rt.SetPosition({area.x + pixels.x * 0.5f, area.y + pixels.y * 0.5f, 0.0f});
}

void Canvas::Awake() {
    if (!RectOrNull()) {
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
