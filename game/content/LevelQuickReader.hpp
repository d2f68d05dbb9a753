// LevelQuickReader.hpp -- a level file read straight from its text, for start-up: a level is a
// few hundred bytes, and building its JSON document cost more than checking it.
//
// It takes only a level that the loader would take without a word: the four fields given once,
// of their types and in range, nothing else (but a "$schema" text at the top), and a layout
// name that the content knows. For anything else it answers nothing, and the loader reads the
// file the full way, which says what is wrong. What it does take is the level the loader
// builds, value for value.
#pragma once

#include <optional>
#include <string_view>

#include "game/content/GameContent.hpp"
#include "game/data/LevelDataSo.hpp"

namespace game {

class LevelQuickReader {
public:
    static std::optional<LevelDataSo> Read(std::string_view text, const GameContent& content);
};

}  // namespace game
