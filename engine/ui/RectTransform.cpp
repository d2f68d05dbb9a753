// RectTransform.cpp -- rectangles from anchors, and anchored positions kept through changes.
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace engine {

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }
}  // namespace

Rect RectTransform::ParentRect() const {
    const auto* p = ComponentAs<RectTransform>(parent());
    return p ? p->rect() : Rect{};
}

// Takes the parent's rectangle as an argument so that callers can ask for the size under an old
// parent as well as the current one. With a parent 1080 wide, anchors 0 to 1, sizeDelta -80 and
// pivot 0.5, the width is 1000 and x is -500.
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    const Vec2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    return parent.min() + parent.size() * Lerp(_anchorMin, _anchorMax, _pivot);
}

void RectTransform::SetLocalXY(Vec2 xy) {
    const Vec3& p = localPosition();
    SetLocalPosition({xy.x, xy.y, p.z});
}

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(localPosition()) - AnchorReferenceIn(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 p) { SetLocalXY(AnchorReferenceIn(ParentRect()) + p); }

template <class Change>
void RectTransform::EditRect(Change change) {
    const Rect parent = ParentRect();
    // Must be read before the change runs: the anchored position is not stored but derived from
    // the anchors and pivot about to be edited. The parent's rectangle does not depend on this
    // element, so one reading of it serves both sides of the change.
    const Vec2 anchored = Vec2(localPosition()) - AnchorReferenceIn(parent);
    const Rect before = RectIn(parent);
    change();
    Edited();
    SetLocalXY(AnchorReferenceIn(parent) + anchored);
    const Rect after = RectIn(parent);
    if (after != before) ChildrenFollow(before, after);
}

void RectTransform::ChildrenFollow(const Rect& oldRect, const Rect& newRect) {
    for (Transform* child : children())
        if (auto* rt = ComponentAs<RectTransform>(child)) rt->FollowParent(oldRect, newRect);
}

// The parent has already changed by the time this runs, so ParentRect() would give the new
// rectangle; the old one has to be handed down to recover the anchored position.
void RectTransform::FollowParent(const Rect& oldParent, const Rect& newParent) {
    const Vec2 anchored = Vec2(localPosition()) - AnchorReferenceIn(oldParent);
    SetLocalXY(AnchorReferenceIn(newParent) + anchored);
    const Rect before = RectIn(oldParent);
    const Rect after = RectIn(newParent);
    // An element whose anchors coincide keeps its size whatever the parent does, so the walk stops
    // there and its descendants are left alone.
    if (after != before) ChildrenFollow(before, after);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    EditRect([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    EditRect([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    EditRect([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}
void RectTransform::SetPivot(Vec2 v) {
    EditRect([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    EditRect([&] { _sizeDelta = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Rect parent = ParentRect();
    Vec2 delta = _sizeDelta;
    // Solves the size formula of RectIn for sizeDelta: to be 500 long in a parent of 1080 with
    // anchors 0 to 1, delta is 500 - 1080 = -580.
    delta[i] = size - parent.size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect r = rect();
    const Mat4 m = localToWorldMatrix();
    auto world = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    // The x-y part of the world matrix maps local (x, y) to the screen; invert that 2x2 map.
    const Mat4 m = localToWorldMatrix();
    // Matrix columns: a and b are where the local x and y axes land on the screen, t is where the
    // pivot lands.
    const Vec2 a(m[0]), b(m[1]), t(m[3]);
    const float det = a.x * b.y - a.y * b.x;
    // A determinant near zero means the axes are parallel or have no length, as at scale 0; the
    // division below needs this ruled out.
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 d = p - t;
    // Cramer's rule for a * local.x + b * local.y = d.
    const Vec2 local{(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
    return rect().Contains(local);
}

}  // namespace engine
