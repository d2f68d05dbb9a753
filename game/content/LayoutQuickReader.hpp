// LayoutQuickReader.hpp -- a layout file read straight from its text, for start-up: layouts are
// most of the content, and building their JSON documents cost more than checking them.
//
// It takes only a layout that ContentLoader::ReadLayout would take without a word: every field
// given once, of its type and in range, nothing else (but a "$schema" text at the top), a
// rotation of unit length and neighbours that all name cells. For anything else it answers
// nothing, and the loader reads the file the full way, which says what is wrong. What it does
// take is the layout ReadLayout builds, value for value.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/GridControllerData.hpp"

namespace game {

class LayoutQuickReader {
public:
    static std::optional<GridControllerData> Read(std::string_view text);
};

}  // namespace game
