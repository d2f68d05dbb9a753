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
// origin bottom-left. A canvas that fits the safe area does all of that within the screen's
// safe area instead (the screen less its insets): its edges, and so whatever is anchored to
// them, stay clear of a notch or a home bar, and its scale fits the reference to that area.
// It registers with the engine's UISystem when it awakes, which refits it every frame.
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Rect.hpp"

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
    bool fitSafeArea = false;         // lay out within the screen's safe area, not the whole screen

    // Screen pixels per canvas unit for the current fit.
    float scaleFactor() const { return _scaleFactor; }
    RectTransform& rectTransform() const;

    // Fits the rectangle to the engine's screen (a no-op when nothing changed).
    void Refresh();
    // The part of `screen` this canvas lays out in, pixels from the bottom left, and its pixels
    // per unit there.
    Rect AreaOn(const Screen& screen) const;
    float ScaleOn(const Screen& screen) const;
    // The screen less its insets (a negative one counts as 0); insets that would leave no room
    // are ignored.
    static Rect SafeAreaOf(const Screen& screen);
    // Pixels per unit for a screen of `screen` pixels.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    static float ExpandScaleFor(Vec2 screen, Vec2 reference);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    RectTransform* RectOrNull() const;
    void Place(const Screen& screen, RectTransform& rt);

    UISystem* _system = nullptr;
    mutable RectTransform* _rect = nullptr;  // the object's transform, once looked up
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
    // What the screen and the settings were when the last refresh finished, and how many edits
    // its rectangle had then. A refresh is a pure function of them and leaves its own result
    // alone, so while all of them are the same there is nothing to do: the usual frame.
    struct Placed {
        int width = 0, height = 0;
        ScreenInsets insets;
        bool fitSafeArea = false;
        ScaleMode mode = ScaleMode::MatchWidthOrHeight;
        Vec2 reference{0.0f};
        float match = 0.0f;
        std::uint64_t edits = 0;
    };
    Placed Observe(const Screen& screen, const RectTransform& rt) const;
    bool InPlace(const Screen& screen, const RectTransform& rt) const;
    Placed _placed;
    bool _isPlaced = false;
};

}  // namespace engine
