// ComponentCast.hpp -- finding a component by type without a dynamic_cast per look-up.
//
// Every component records the id of the class it was made as (AddComponent<T> knows it). The
// answer to "is a component made as class X also a T, and where is its T part?" never changes,
// so it is worked out once with dynamic_cast and kept in a small table per T, indexed by X's
// id. Interfaces and base classes therefore still work; a look-up is one load and a compare.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

namespace detail {
inline std::uint32_t NextComponentTypeId() {
    static std::uint32_t next = 0;
    return next++;
}
}  // namespace detail

// A dense id for each component class, handed out on first use.
template <class T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = detail::NextComponentTypeId();
    return id;
}

namespace detail {
inline constexpr std::uint32_t kCastTableSize = 512;
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MAX;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN;

template <class T>
std::array<std::ptrdiff_t, kCastTableSize>& CastTable() {
    static std::array<std::ptrdiff_t, kCastTableSize> table = [] {
        std::array<std::ptrdiff_t, kCastTableSize> t{};
        t.fill(kCastUnknown);
        return t;
    }();
    return table;
}
}  // namespace detail

}  // namespace engine
