// Ease.hpp -- the easing curves by their usual names, and reading a curve from its name.
//
// Each curve maps normalised time t in [0, 1] to progress, 0 at t = 0 and 1 at t = 1; Back and
// Elastic overshoot in between. Tuning files name curves as "OutBack" or "InOutSine".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress along `ease` at normalised time t (t is clamped to [0, 1]).
float EaseValue(Ease ease, float t);

// The curve's name as tuning files spell it ("OutBack").
const char* EaseName(Ease ease);

// A curve read from its name: the curve, or a message saying what was wrong.
struct EaseParse {
    std::optional<Ease> ease;
    std::string error;
    explicit operator bool() const { return ease.has_value(); }
};

// Exact, case-sensitive names only: a misspelt curve is a data error, never a silent Linear.
EaseParse ParseEase(std::string_view name);

}  // namespace engine
