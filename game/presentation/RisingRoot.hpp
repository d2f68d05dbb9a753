// RisingRoot.hpp -- where a rising function of one float comes to zero, in few evaluations.
//
// The board framing solves for the camera's distance and aim this way: each evaluation places
// the camera and projects the whole board, so what counts is how few it takes. Secant steps
// from the two latest samples find a nearly straight function's zero in two or three; every
// sample narrows the bracket known to hold the zero, and a step that would leave it, or a
// bracket that stops closing in, falls back to halving it, so a bent or noisy function still
// ends, at the latest when the bracket is as narrow as asked.
#pragma once

#include <cmath>

namespace game {

struct RootSearch {
    float lo = 0.0f, hi = 0.0f;  // the zero lies between these bounds
    float below = 0.0f;          // a sample with -below <= f <= above answers
    float above = 0.0f;
    float width = 0.0f;          // a bracket this narrow ends the search
    int maxSamples = 80;
};

// The search goes on from a first sample, f(x0) = f0, which the caller takes to choose x1.
// The first x sampled (x0, then x1, then the search's own) whose f answers; without one, the
// upper end of the bracket the search ended with: the bound `hi` when f stays below zero all
// the way there, the bound `lo` when it is at or above zero already there. `f` may return NaN,
// which counts as below zero.
template <typename F>
float RisingRoot(F&& f, float x0, float f0, float x1, const RootSearch& search) {
    float lo = search.lo, hi = search.hi;
    bool loSampled = false, hiSampled = false;
    float a = NAN, fa = NAN, b = NAN, fb = NAN;  // the two latest samples, b the newer
    float widths[3] = {INFINITY, INFINITY, INFINITY};  // the bracket after each of the last three
    const auto halve = [&] { return 0.5f * lo + 0.5f * hi; };
    for (int n = 0; n < search.maxSamples; ++n) {
        float x = n == 0 ? x0 : n == 1 ? x1 : NAN;
        if (n > 1) {
            const float secant = b - fb * (b - a) / (fb - fa);  // infinite or NaN when the two agree
            // Once the zero is bracketed from both sides, the bracket must halve every three
            // samples, or the secant is crawling and the next try halves it.
            const bool crawling = loSampled && hiSampled && !(widths[2] <= 0.5f * widths[0]);
            if (!crawling && secant > lo && secant < hi) x = secant;
            else if (!crawling && secant <= lo && !loSampled) x = lo;  // the bound may answer
            else if (!crawling && secant >= hi && !hiSampled) x = hi;
            else x = halve();
        }
        x = x < lo ? lo : (x > hi ? hi : x);
        if (std::isnan(x) || (x == lo && loSampled) || (x == hi && hiSampled)) x = halve();
        // Nothing left between the bracket's ends that is worth a try.
        if (hi - lo <= search.width || (x == lo && loSampled) || (x == hi && hiSampled)) break;
        const float v = n == 0 && x == x0 ? f0 : f(x);  // x0 itself, unless it lay outside the bounds
        if (v >= -search.below && v <= search.above) return x;
        a = b, fa = fb, b = x, fb = v;
        if (v >= 0.0f) hi = x, hiSampled = true;
        else lo = x, loSampled = true;
        widths[0] = widths[1], widths[1] = widths[2], widths[2] = hi - lo;
    }
    return hi;
}

}  // namespace game
