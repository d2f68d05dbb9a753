// Canvas.hpp -- the root of a screen-space UI, authored in reference units and scaled to fit.
//
// The canvas is a root object with a RectTransform. It scales its reference resolution to the
// screen (engine().screen), matching the width by default: the UI is laid out across exactly
// 1080 units on any phone, and a taller or shorter screen gets more or fewer units of height.
// Matching the width keeps rows of elements from spilling off the sides, and a panel slid a
// fixed number of units sideways leaves the screen on every phone alike.
// matchWidthOrHeight blends towards matching the height (1) on a logarithmic scale. The expand
// mode instead keeps the whole reference rectangle on screen at any aspect (a landscape window
// gets the reference height and more width; a tall phone the reference width and more height).
//
// The canvas's rectangle is the screen measured in canvas units, centred on the screen and
// scaled by scaleFactor(), so a UI element's world position is its screen position in pixels,
// origin bottom-left.
// It registers with the engine's UISystem when it awakes, which refits it every frame.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class RectTransform;
class UISystem;

class Canvas : public Component {
public:
    ~Canvas() override;

    enum class ScaleMode { MatchWidthOrHeight, Expand };

    Vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: match width, 1: match height
    int sortingOrder = 0;             // higher draws on top, and is hit first

    // Screen pixels per canvas unit for the current fit.
    float scaleFactor() const { return _scaleFactor; }
    RectTransform& rectTransform() const;

    // Fits the rectangle to the engine's screen (a no-op when nothing changed).
    void Refresh();
    // Pixels per unit for a screen of `screen` pixels.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    static float ExpandScaleFor(Vec2 screen, Vec2 reference);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    UISystem* _system = nullptr;
    unsigned _serial = 0;  // registration order, the tie-break between equal sorting orders
    float _scaleFactor = 1.0f;
    // What the scale factor was last worked out from.
    struct Fit {
        Vec2 pixels{0.0f}, reference{0.0f};
        ScaleMode mode = ScaleMode::MatchWidthOrHeight;
        float match = 0.0f;
        bool operator==(const Fit&) const = default;
    };
    Fit _fit;
    bool _fitted = false;
};

}  // namespace engine
