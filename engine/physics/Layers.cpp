// Layers.cpp -- the layer name table.
#include "engine/physics/Layers.hpp"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, Layers::kCount> kNames = [] {
    std::array<std::string_view, Layers::kCount> names{};
    names[Layers::Default] = "Default";
    names[Layers::Grid] = "Grid";
    names[Layers::Draggable] = "Draggable";
    names[Layers::Ground] = "Ground";
    return names;
}();
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;  // unnamed slots must not match an empty name
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return kNames[static_cast<std::size_t>(layer)];
}

}  // namespace engine
