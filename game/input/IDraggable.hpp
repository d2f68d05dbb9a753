// IDraggable.hpp -- something the player can press, drag and let go. The points are where the
// pointer meets the ground.
#pragma once

#include "engine/core/Math.hpp"

namespace game {

class IDraggable {
public:
    virtual ~IDraggable() = default;
    virtual void OnClick(engine::Vec3 mousePosition) = 0;
    virtual void OnDrag(engine::Vec3 mousePosition) = 0;
    virtual void OnRelease() = 0;
};

}  // namespace game
