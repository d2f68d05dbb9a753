// Text.hpp -- a UI text label: a string drawn in its rectangle. Labels are never hit areas.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class Text : public Component {
public:
    std::string text;
    float fontSize = 36.0f;  // canvas units: the height of a line before canvas scaling
    Color color{0, 0, 0, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;

    RectTransform* rectTransform() const { return ComponentAs<RectTransform>(&transform()); }
};

}  // namespace engine
