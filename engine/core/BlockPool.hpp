// BlockPool.hpp -- the recycling allocator behind coroutine frames, game objects and components.
//
// A routine call would otherwise allocate its frame on the heap, and play starts routines all
// the time (a placement, each transfer and merge, every wait of a goal slot); a scene reload
// frees and makes again hundreds of objects of the same few sizes. Sizes are rounded up to a
// few classes: a freed block goes onto its class's free list and the next request of that class
// takes it back. New blocks are carved from large slabs, so even the first request of a class
// allocates only when a slab runs out. Everything runs on the main thread; the pool is not
// shared between threads.
#pragma once

#include <cstddef>

namespace engine {

class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;

    // For tests and benchmarks: bytes held by slabs and blocks currently taken.
    static std::size_t SlabBytes();
    static std::size_t BlocksInUse();
};

}  // namespace engine
