// ColourScience.hpp -- what tests need to judge colours as people see them: sRGB to CIELAB (D65),
// the CIEDE2000 colour difference, and the colour-vision deficiency simulation of Machado,
// Oliveira and Fernandes (2009) at full severity, applied in linear RGB.
//
// Header-only, no dependencies beyond the standard library.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace colour {

// Measures how far apart two sRGB colours look, if wanted through a simulated colour-vision
// deficiency. Difference sends each colour through Simulate and ToLab and gives both results to
// DeltaE2000. Simulate and ToLab each undo the gamma curve themselves, so they take encoded values
// in 0..1, not linear ones. The functions keep no state, and kVisions lets a caller run one pair
// through each kind of vision.
struct Rgb {
    double r = 0, g = 0, b = 0;  // sRGB, 0..1
};
struct Lab {
    double L = 0, a = 0, b = 0;
};

// A new kind needs an entry in kVisions, a case in Name and a matrix in Simulate, where a value
// not picked out falls through to kTritan.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

inline const char* Name(Vision v) {
    switch (v) {
        case Vision::Normal: return "normal vision";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

// The straight part near black also keeps negative input away from pow; 0.5 becomes about 0.214.
inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double ToGamma(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }

// The colour as a person with the given dichromacy sees it, as sRGB.
inline Rgb Simulate(const Rgb& c, Vision v) {
    using M = std::array<std::array<double, 3>, 3>;
    // Each row of the three matrices sums to 1 within rounding, so greys come out unchanged.
    static constexpr M kProtan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static constexpr M kDeutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static constexpr M kTritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    if (v == Vision::Normal) return c;
    const M& m = v == Vision::Protanopia ? kProtan : v == Vision::Deuteranopia ? kDeutan : kTritan;
    const std::array<double, 3> lin{ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    std::array<double, 3> out{};
    // Some weights are negative or above 1: pure green under kProtan gives 1.053 for red, which is
    // clamped to 1.
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i)] = std::clamp(m[static_cast<std::size_t>(i)][0] * lin[0] + m[static_cast<std::size_t>(i)][1] * lin[1] +
                                                          m[static_cast<std::size_t>(i)][2] * lin[2],
                                                      0.0, 1.0);
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

inline Lab ToLab(const Rgb& c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // sRGB primaries, D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / 1.0;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // Below about 0.0089 a straight line replaces the cube root. Black gives 16/116 and so L = 0,
    // white gives 1 and so L = 100.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIEDE2000 with the parametric factors kL = kC = kH = 1.
inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double rad) { return rad * 180.0 / kPi; };
    auto rad = [](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = 0.5 * (c1 + c2);
    const double c7 = std::pow(cMean, 7.0);
    // Stretches the a axis for weak colours: by 1.5 at zero chroma, by almost nothing at high
    // chroma.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    // Hue in degrees from 0 to 360, with 0 standing in for a grey; atan2's -90 becomes 270.
    auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        // Takes the short way round the circle: from 350 to 10 is -340, corrected to 20.
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh) / 2.0);
    const double lMean = 0.5 * (p.L + q.L), cpMean = 0.5 * (cp1 + cp2);
    // If either colour is grey its hue is 0, so the sum is already the other's hue. Otherwise the
    // mean crosses the 0 mark when that is shorter: 350 and 10 give 0, not 180.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0) hMean = 0.5 * (h1 + h2);
        else hMean = h1 + h2 < 360.0 ? 0.5 * (h1 + h2 + 360.0) : 0.5 * (h1 + h2 - 360.0);
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) + 0.32 * std::cos(rad(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(rad(4.0 * hMean - 63.0));
    // Peaks at 30 for hue 275, in the blues, and is down to about 11 at 25 degrees away, so the rt
    // term fades out for other hues.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) + rt * (dC / sc) * (dH / sh));
}

// The difference of two sRGB colours as a person with the given vision sees them.
inline double Difference(const Rgb& x, const Rgb& y, Vision v) { return DeltaE2000(ToLab(Simulate(x, v)), ToLab(Simulate(y, v))); }

}  // namespace colour
