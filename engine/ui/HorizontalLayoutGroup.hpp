// HorizontalLayoutGroup.hpp -- places the active children of a UI element side by side.
//
// While enabled, the UI system lays the children out every frame (before pointer events):
// left to right in sibling order, each at its own size (scale is ignored, so a child popping
// in from scale 0 does not push its neighbours), `spacing` apart, inside the rectangle less
// `padding`. `childAlignment` places the row in the free space and each child vertically in
// it. Disabled, it touches nothing: the children keep the positions they were given last.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class UISystem;

class HorizontalLayoutGroup : public Component {
public:
    ~HorizontalLayoutGroup() override;
    // The UI system keeps a list of the rows, so a frame lays out only these.
    void Awake() override;
    void OnDestroy() override;

    float spacing = 0.0f;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (the UI system calls this each frame while enabled).
    void ApplyLayout();

private:
    friend class UISystem;
    UISystem* _system = nullptr;
};

}  // namespace engine
