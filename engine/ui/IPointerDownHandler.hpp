// IPointerDownHandler.hpp -- a component told when the pointer goes down on its UI element.
#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
