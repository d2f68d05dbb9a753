// Handle.hpp -- index + generation handles for scene objects; zero is null.
//
// One table serves the whole process rather than one per engine: single-instance
// registrations are statics that outlive the engine that made them (a test builds and drops
// many engines), and asking such a handle whether it is alive must stay safe.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class HandleTable {
public:
    static HandleTable& Process();

    ObjectHandle Acquire();
    void Release(ObjectHandle h);
    bool Alive(ObjectHandle h) const {
        return h.index != 0 && h.index < _generations.size() && _generations[h.index] == h.generation;
    }

private:
    std::vector<std::uint32_t> _generations{0};  // slot 0 is the null handle
    std::vector<std::uint32_t> _free;
};

}  // namespace engine
