// DifficultyPlot.cpp -- drawing the curve.
#include "DifficultyPlot.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace check {

namespace {
// Draws win rates as one SVG string, built front to back so that later shapes paint over earlier
// ones. A first pass over the rows gathers the levels for the x axis and groups the playable rows
// by bot. Two small mappings then turn a level and a rate into pixels, and the grid, labels,
// curves and legend all use them. The margins leave a plot area of 540 by 310 pixels, with the
// right margin holding the legend.
constexpr double kWidth = 760, kHeight = 420, kLeft = 70, kRight = 150, kTop = 50, kBottom = 60;

// One decimal is enough for pixel positions and keeps the SVG short: 205.04 becomes "205.0".
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The y given is the text's baseline, not its middle, so callers add about 4 pixels to centre a
// label on a line. `extra` goes inside the opening tag and needs its own leading space.
std::string Text(double x, double y, const std::string& s, const char* anchor, int size = 12, const std::string& extra = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" + std::to_string(size) + "\"" +
           extra + ">" + s + "</text>\n";
}
}  // namespace

std::string DifficultyPlot(const std::vector<LevelRow>& rows, int seeds) {
    std::set<int> levels;
    // Holds pointers into `rows`, which stay valid because `rows` isn't changed here. The map
    // sorts bots by name, which fixes their colour and legend order.
    std::map<std::string, std::vector<const LevelRow*>> byBot;
    for (const LevelRow& r : rows) {
        // Refused rows still claim their place on the axis, but give no point; the bot's line runs
        // straight across the gap.
        levels.insert(r.level);
        if (r.refused.empty()) byBot[r.bot].push_back(&r);
    }
    // With no rows both ends become 1, so the axes are still drawn and nothing dereferences an
    // empty set.
    const int first = levels.empty() ? 1 : *levels.begin();
    const int last = levels.empty() ? 1 : *levels.rbegin();
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // A single level is centred, which also avoids dividing by zero. The product is a double
    // before the division, so nothing is truncated: for levels 1 to 10, level 4 lands at 70 + 540
    // * 3 / 9 = 250.
    auto X = [&](int level) { return kLeft + (last == first ? plotW / 2 : plotW * (level - first) / (last - first)); };
    // SVG y grows downwards, hence 1 - rate: a rate of 1 is at 50, 0.5 at 205 and 0 at 360.
    auto Y = [&](double rate) { return kTop + plotH * (1.0 - rate); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
                      "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) + "\" font-family=\"sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += Text(kLeft + plotW / 2, 28, "Win rate per level (" + std::to_string(seeds) + " seeded plays each, 95% intervals)", "middle", 15);
    for (int pct = 0; pct <= 100; pct += 20) {
        const double y = Y(pct / 100.0);
        svg += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(kLeft + plotW) + "\" y2=\"" + Num(y) +
               "\" stroke=\"#ddd\"/>\n";
        svg += Text(kLeft - 8, y + 4, std::to_string(pct) + "%", "end");
    }
    // Every level's number while they fit side by side; otherwise the first, the last and every fifth.
    const bool crowded = levels.size() > 1 && plotW / static_cast<double>(levels.size() - 1) < 22.0;
    // 25 consecutive levels sit 540 / 24 = 22.5 pixels apart and are all labelled; 26 sit 21.6
    // apart and are thinned.
    for (int level : levels)
        if (!crowded || level == first || level == last || level % 5 == 0)
            svg += Text(X(level), kTop + plotH + 18, std::to_string(level), "middle");
    svg += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(kTop) + "\" x2=\"" + Num(kLeft) + "\" y2=\"" + Num(kTop + plotH) + "\" stroke=\"black\"/>\n";
    svg += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(kTop + plotH) + "\" x2=\"" + Num(kLeft + plotW) + "\" y2=\"" + Num(kTop + plotH) +
           "\" stroke=\"black\"/>\n";
    svg += Text(kLeft + plotW / 2, kHeight - 15, "level (position in the level list)", "middle", 13);
    // The rotation centre repeats the text's own x and y, so the label turns in place; move one
    // and the other must follow.
    svg += Text(18, kTop + plotH / 2, "win rate", "middle", 13, " transform=\"rotate(-90 18 " + Num(kTop + plotH / 2) + ")\"");

    static const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd"};
    int index = 0;
    for (const auto& [bot, list] : byBot) {
        // The colours wrap round, so a fifth bot would share the first one's.
        const char* colour = kColours[index % 4];
        std::string points;
        for (const LevelRow* r : list) {
            const double x = X(r->level);
            // Points are joined in the order of `rows`, so each bot's rows need to come in level
            // order for the curve to run left to right.
            points += Num(x) + "," + Num(Y(r->WinRate())) + " ";
            svg += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(Y(r->winLow)) + "\" x2=\"" + Num(x) + "\" y2=\"" + Num(Y(r->winHigh)) +
                   "\" stroke=\"" + colour + "\" stroke-opacity=\"0.5\" stroke-width=\"3\"/>\n";
            svg += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(Y(r->WinRate())) + "\" r=\"3.5\" fill=\"" + colour + "\"/>\n";
        }
        svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
        // Legend entries are 22 pixels apart, starting at 60, then 82, then 104.
        const double ly = kTop + 10 + 22.0 * index;
        svg += "<line x1=\"" + Num(kLeft + plotW + 20) + "\" y1=\"" + Num(ly) + "\" x2=\"" + Num(kLeft + plotW + 45) + "\" y2=\"" + Num(ly) +
               "\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
        svg += Text(kLeft + plotW + 52, ly + 4, bot + " bot", "start");
        ++index;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace check
