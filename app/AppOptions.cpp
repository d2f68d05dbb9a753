// AppOptions.cpp -- command-line parsing; options it does not know are left to the headless
// runner, which has its own.
#include "AppOptions.hpp"

#include <charconv>
#include <cstring>

namespace app {

namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "12px" leaves ptr short of end and fails. Empty text, a leading space and a leading "+" fail
// too, and a number too big for int comes back as an error in ec.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. Either side may already be written when this returns false, so the
// results count only on true.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 8192 && h <= 8192;
}

}  // namespace

bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option: "--screenshot --frames" makes "--frames" the path.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Zero is refused because frames == 0 already means that no count was given.
            if (!ParseInt(v, out.frames) || out.frames < 1) {
                error = "--frames wants a whole number of at least 1, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (for example 540x960), not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--showcase") {
            if (!value(out.showcase)) return false;
            if (out.showcase != "hats" && out.showcase != "board" && out.showcase != "ui") {
                error = "--showcase is \"hats\", \"board\" or \"ui\", not \"" + out.showcase + "\"";
                return false;
            }
        } else {
            // An unknown option's value lands here on the next pass, unless it matches an option
            // above, so both stay in order as separate entries.
            out.passThrough.push_back(arg);
        }
    }
    return true;
}

const char* AppUsage() {
    return "usage: milliner [options]\n"
           "  (no options)              play in a window; --frames N quits after N frames\n"
           "  --headless ...            run without a window (fixed step); options below\n"
           "  --screenshot FILE.png     a headless run (same options) that draws every frame\n"
           "                            offscreen and saves the last one\n"
           "    --frames N              run at least N steps before the picture (default 240)\n"
           "    --size WxH              picture size in pixels (default 540x960)\n"
           "  --showcase hats|board|ui  show the art on its own instead of the game\n";
}

}  // namespace app
