// Layers.hpp -- the project's named object layers (32 slots, most unnamed).
//
// The table is fixed at build time, like a project setting: scene content refers to layers by
// name, code by the constants below.
#pragma once

#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int Grid = 1;
    static constexpr int Draggable = 2;
    static constexpr int Ground = 3;

    // Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" when the layer is unnamed or out of range.
    static std::string_view LayerToName(int layer);
};

}  // namespace engine
