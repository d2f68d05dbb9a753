// Button.hpp -- a clickable UI element: a press and a release on it call its click listeners.
//
// The button takes the pointer where one of the images on it or under it is hit, so its
// pictures and labels live on the same object or on children. A button that is not
// interactable (itself, or through a canvas group above it) still takes the press, so what
// lies behind it is not pressed either, but does not click.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/ClickEvent.hpp"
#include "engine/ui/IPointerClickHandler.hpp"

namespace engine {

class Button : public Component, public IPointerClickHandler {
public:
    ClickEvent onClick;
    bool interactable = true;

    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
