// FragmentPrecision.hpp -- the float precision line of the 2D fragment shaders (UI, particles).
#pragma once

// Desktop GPUs compute mediump floats at full precision, but Mesa's software rasteriser
// computes them as half floats, and compiling that code made the UI program's first draw
// about half as dear again as with highp: the desktop asks for highp, the same pixels as a
// GPU's. The page keeps mediump, which phones' GPUs run faster.
#ifdef __EMSCRIPTEN__
#define MILLINER_FRAGMENT_PRECISION "precision mediump float;\n"
#else
#define MILLINER_FRAGMENT_PRECISION "precision highp float;\n"
#endif
