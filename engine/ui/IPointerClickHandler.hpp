// IPointerClickHandler.hpp -- a component told when the pointer goes down and up on its element.
#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
