// AllocationCounter.hpp -- counts heap allocations made by this test binary, which replaces
// the global operator new for that purpose.
#pragma once

#include <cstddef>

namespace alloc {

std::size_t Count();

// Allocations made between construction and the call to Made().
class Scope {
public:
    Scope() : _start(Count()) {}
    std::size_t Made() const { return Count() - _start; }

private:
    std::size_t _start;
};

}  // namespace alloc
