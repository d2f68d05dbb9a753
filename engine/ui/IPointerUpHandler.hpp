// IPointerUpHandler.hpp -- a component told when a pointer that went down on it goes up, wherever.
#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
