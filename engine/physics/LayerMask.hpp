// LayerMask.hpp -- a set of layers as 32 bits, one per layer index.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    // Implicit, so a raw bit set (e.g. from a level file) reads as a mask.
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) { return (layer >= 0 && layer < 32) ? LayerMask(1u << layer) : Nothing(); }

    // The mask of the named layers; names that are no layer add nothing.
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return FromNames({std::string_view(names)...});
    }
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

}  // namespace engine
