// LayerMask.cpp -- masks built from layer names.
#include "engine/physics/LayerMask.hpp"

#include "engine/physics/Layers.hpp"

namespace engine {

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(Layers::NameToLayer(name));
    return mask;
}

}  // namespace engine
