// SafeAreaBleed.hpp -- stretches a UI element over its parent and past the parent's edges by
// the screen's safe-area insets, so a backdrop on a canvas fitted to the safe area (directly,
// or under elements that cover that canvas) still covers the whole screen, notch and home bar
// included. It grows and fades with its parent as any child does.
//
// It follows the screen: a turn of the phone moves the insets to other edges.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Canvas;
class RectTransform;

class SafeAreaBleed : public Component {
public:
    void Awake() override { Fit(); }
    void Update() override;

    // Stretches the element for the engine's screen now.
    void Fit();

private:
    const Canvas* FindCanvas() const;

    Screen _fittedFor{0, 0};  // the screen of the last fit; none yet
};

}  // namespace engine
