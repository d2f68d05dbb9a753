// CanvasGroup.hpp -- opacity and pointer switches for a whole UI subtree.
//
// Alphas multiply down through nested groups: an element's effective alpha is the product of
// every enabled group on it and above it. A group that does not block raycasts, or is not
// interactable, takes its whole subtree out of pointer hits.
#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    // Kept in [0, 1]: an overshooting ease cannot make a group more than opaque.
    void SetAlpha(float a) { _alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }

    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the enabled groups on `element` and its ancestors.
    static float EffectiveAlpha(const Transform& element);
    // False when an enabled group on `element` or above switches pointer hits off.
    static bool ReceivesPointer(const Transform& element);

private:
    float _alpha = 1.0f;
};

}  // namespace engine
