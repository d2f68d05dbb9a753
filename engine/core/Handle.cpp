// Handle.cpp -- the process-wide handle table.
#include "engine/core/Handle.hpp"

namespace engine {

// Hands out slots with a generation count, reusing freed slots last in, first out.
HandleTable& HandleTable::Process() {
    static HandleTable table;
    return table;
}

ObjectHandle HandleTable::Acquire() {
    if (!_free.empty()) {
        const std::uint32_t i = _free.back();
        _free.pop_back();
        return {i, _generations[i]};
    }
    _generations.push_back(1);
    return {static_cast<std::uint32_t>(_generations.size() - 1), 1};
}

void HandleTable::Release(ObjectHandle h) {
    if (!Alive(h)) return;
    // Slot 5 at generation 1 moves to 2, so old copies of {5, 1} stop matching.
    ++_generations[h.index];
    _free.push_back(h.index);
}

}  // namespace engine
