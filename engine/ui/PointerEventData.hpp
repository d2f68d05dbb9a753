// PointerEventData.hpp -- what a UI pointer notification carries.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct PointerEventData {
    Vec2 position{0.0f};       // screen pixels, origin bottom-left, at this event
    Vec2 pressPosition{0.0f};  // where the pointer went down
};

}  // namespace engine
