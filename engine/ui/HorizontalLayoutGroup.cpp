// HorizontalLayoutGroup.cpp -- the row layout.
#include "engine/ui/HorizontalLayoutGroup.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
// Both passes of ApplyLayout use this test, so the width that is measured and the children that
// are placed agree, and their static_cast to RectTransform relies on it.
bool TakesPart(Transform* child) {
    return child->gameObject().activeSelf() && ComponentAs<RectTransform>(child) != nullptr;
}
}  // namespace

HorizontalLayoutGroup::~HorizontalLayoutGroup() {
    // Unregister clears _system, so whichever of OnDestroy and the destructor runs second does
    // nothing.
    if (_system) _system->Unregister(*this);
}

void HorizontalLayoutGroup::Awake() { engine().ui.Register(*this); }

void HorizontalLayoutGroup::OnDestroy() {
    if (_system) _system->Unregister(*this);
}

void HorizontalLayoutGroup::ApplyLayout() {
    auto* self = ComponentAs<RectTransform>(&transform());
    if (!self) return;
    const Rect area = self->rect();

    float rowWidth = 0.0f;
    int count = 0;
    for (Transform* child : self->children())
        if (TakesPart(child)) {
            rowWidth += static_cast<RectTransform*>(child)->rect().width;
            ++count;
        }
    if (count == 0) return;
    // A row of n children has n - 1 gaps: three children 100 wide with spacing 10 make 300 + 20 =
    // 320.
    rowWidth += spacing * static_cast<float>(count - 1);

    const Vec2 align = AlignmentFraction(childAlignment);
    const float innerWidth = area.width - padding.left - padding.right;
    const float innerHeight = area.height - padding.top - padding.bottom;
    // In an area from x = -250, 500 wide and unpadded, a centred row of 320 starts at -250 + 180 *
    // 0.5 = -160. A row wider than the space makes the free width negative, so when centred it
    // overhangs both sides equally.
    float left = area.x + padding.left + (innerWidth - rowWidth) * align.x;
    for (Transform* child : self->children()) {
        if (!TakesPart(child)) continue;
        auto* rt = static_cast<RectTransform*>(child);
        const Rect r = rt->rect();
        const float bottom = area.y + padding.bottom + (innerHeight - r.height) * align.y;
        // Local position is the pivot, which sits -r.x / -r.y inside the child's rectangle.
        rt->SetLocalPosition({left - r.x, bottom - r.y, rt->localPosition().z});
        left += r.width + spacing;
    }
}

}  // namespace engine
