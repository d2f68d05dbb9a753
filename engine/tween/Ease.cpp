// Ease.cpp -- the curves (Robert Penner's equations) and their names.
#include "engine/tween/Ease.hpp"

#include <cmath>

namespace engine {

namespace {

// Computes easing progress and translates curves to and from their names. EaseValue answers the
// two ends itself and hands the times between them to Evaluate, which picks a formula by enum
// value, written in place or in one of the helpers above it. EaseName and ParseEase both index
// kNames by enum value, so the table must keep the enum's order. Nothing here holds state between
// calls.
constexpr float kPi = 3.14159265358979f;
// With this value InBack dips to about -0.1 near t = 0.42, and OutBack passes 1 by the same
// amount.
constexpr float kBack = 1.70158f;           // overshoot of the Back curves
// InOutBack draws each half at half height, which would halve the overshoot; the larger factor
// brings it back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;      // of the In and Out Elastic curves; InOut uses 1.5x

float Power(float t, int k) {
    float r = 1.0f;
    for (int i = 0; i < k; ++i) r *= t;
    return r;
}

// In, Out and InOut of t^k.
float InPow(float t, int k) { return Power(t, k); }
float OutPow(float t, int k) { return 1.0f - Power(1.0f - t, k); }
float InOutPow(float t, int k) {
    return t < 0.5f ? Power(2.0f, k - 1) * Power(t, k) : 1.0f - Power(2.0f - 2.0f * t, k) / 2.0f;
}

// Four parabolas that touch 1 where they join. As n = d * d, the first reaches 1 at t = 1/d; the
// second is centred on 1.5/d, and half a unit of 1/d to either side adds 0.25 to its low point of
// 0.75. The later low points, 0.9375 and 0.984375, follow the same rule with narrower arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula misses 0 at the start by about 0.0005, as 2^-10 is not zero, so the ends are
    // returned directly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period of shift puts the sine at -1 when t = 1, so the negated product ends on 1.
    const float s = kElasticPeriod / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / kElasticPeriod);
}

float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float p = kElasticPeriod * 1.5f;
    const float s = p / 4.0f;
    // Maps t to -1..1 so that the wave grows up to the middle and decays after it. At u = 0 the
    // wave is -1 and both branches give 0.5.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * 2.0f * kPi / p);
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

float InOutBack(float t) {
    constexpr float c = kBackInOut;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * ((c + 1.0f) * u - c);
    // Runs from -1 to 0 over the second half; at v = -1 the result is 0.5 * (-1 + 2) = 0.5, where
    // the first half stopped.
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((c + 1.0f) * v + c) + 2.0f);
}

// Expects t within [0, 1], as EaseValue ensures: beyond it the Circ curves would take the root of
// a negative number.
float Evaluate(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The exponential curves are pinned at their ends: 2^-10 is not quite zero.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            // Each half is an exponential scaled to half height: t = 0.25 gives 2^-5 / 2 =
            // 0.015625, and both sides reach 0.5 in the middle.
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        // Squeezes InBounce into the first half and OutBounce into the second. At t = 0.25,
        // OutBounce(0.5) = 0.765625, so the result is 0.1171875.
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by an enum value with no case above, which then behaves as Linear.
    return t;
}

// A name left out would leave a null pointer at the end, which ParseEase would go on to compare
// with.
constexpr const char* kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) {
    // Pinned ends: a tween lands exactly on its end value whatever the curve's rounding.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t);
}

// A value cast from outside the enum gives "?", which ParseEase does not accept back.
const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

EaseParse ParseEase(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kNames[i]) return {static_cast<Ease>(i), {}};
    // Built only after no name matched, so a successful parse does not pay for the list.
    std::string known;
    for (int i = 0; i < kEaseCount; ++i) {
        if (i) known += ", ";
        known += kNames[i];
    }
    return {std::nullopt, "unknown ease \"" + std::string(name) + "\" (known: " + known + ")"};
}

}  // namespace engine
