// RectTransform.hpp -- the placement of a UI element: a rectangle anchored in its parent's.
//
// The element's rectangle is sized from the parent's rectangle and its own anchors:
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta
// and it sits around the pivot, so in local space it spans -pivot * size .. (1 - pivot) * size.
// The anchor reference point is the point lerp(anchorMin, anchorMax, pivot) of the parent's
// rectangle; anchoredPosition is the offset of the pivot from it. What is stored is the
// transform's local position; the anchored position is derived from it, so world placement,
// re-parenting and scale work as for any transform.
//
// When a rectangle changes (anchors, pivot, size, or a canvas fitting a new screen), its
// children keep their anchored positions: they stay attached to their anchors.
// A rect transform under a plain transform sees a parent rectangle of zero size at the origin.
#pragma once

#include <array>

#include "engine/core/Transform.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    // Each setter keeps this element's anchored position.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets sizeDelta on one axis so the rectangle is `size` long there, whatever the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const { return RectIn(ParentRect()); }
    // The parent's rectangle, or an empty one at the origin under a plain transform.
    Rect ParentRect() const;

    // Corners in world space (screen pixels under a canvas): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    // Whether a screen point falls inside the rectangle as placed on the screen (only the x-y
    // plane is considered). A rectangle squashed to nothing contains no point.
    bool ContainsScreenPoint(Vec2 p) const;

private:
    Rect RectIn(const Rect& parent) const;
    Vec2 AnchorReferenceIn(const Rect& parent) const;
    void SetLocalXY(Vec2 xy);
    // Applies a change to this rectangle, keeping this element's anchored position and
    // carrying the children along with their anchors.
    template <class Change>
    void EditRect(Change change);
    // Keeps the anchored position through a change of the parent's rectangle, recursively.
    void FollowParent(const Rect& oldParent, const Rect& newParent);
    void ChildrenFollow(const Rect& oldRect, const Rect& newRect);

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100.0f};
};

}  // namespace engine
