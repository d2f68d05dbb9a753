// DifficultyPlot.hpp -- the difficulty curve as an SVG picture: win rate per level, one line per
// bot, with each level's 95% interval as a bar, axes, ticks, labels and a legend.
#pragma once

#include <string>
#include <vector>

#include "LevelTable.hpp"

namespace check {

std::string DifficultyPlot(const std::vector<LevelRow>& rows, int seeds);

}  // namespace check
