// BlockPool.cpp -- size classes, free lists and slabs.
#include "engine/core/BlockPool.hpp"

#include <array>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGranule = 64;                 // frames are rounded up to this
constexpr std::size_t kClasses = 64;                 // pooled up to kGranule * kClasses bytes
constexpr std::size_t kSlabBytes = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, kClasses> free{};
    char* slab = nullptr;       // the slab being carved
    std::size_t slabLeft = 0;
    std::size_t slabBytes = 0;  // all slabs together
    std::size_t inUse = 0;
};

Pool& ThePool() {
    static Pool pool;  // slabs live as long as the process: frames may be freed at exit
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void* Carve(Pool& pool, std::size_t bytes) {
    if (pool.slabLeft < bytes) {
        // What is left of the old slab is too small for this frame; smaller ones rarely come
        // later, so it is given up rather than tracked.
        pool.slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!pool.slab) throw std::bad_alloc();
        pool.slabLeft = kSlabBytes;
        pool.slabBytes += kSlabBytes;
    }
    void* p = pool.slab;
    pool.slab += bytes;
    pool.slabLeft -= bytes;
    return p;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    Pool& pool = ThePool();
    const std::size_t c = ClassOf(size ? size : 1);
    if (c >= kClasses) {
        void* p = std::malloc(size);
        if (!p) throw std::bad_alloc();
        return p;
    }
    ++pool.inUse;
    if (FreeBlock* b = pool.free[c]) {
        pool.free[c] = b->next;
        return b;
    }
    return Carve(pool, (c + 1) * kGranule);
}

void BlockPool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = ClassOf(size ? size : 1);
    if (c >= kClasses) {
        std::free(p);
        return;
    }
    Pool& pool = ThePool();
    --pool.inUse;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.free[c];
    pool.free[c] = b;
}

std::size_t BlockPool::SlabBytes() { return ThePool().slabBytes; }
std::size_t BlockPool::BlocksInUse() { return ThePool().inUse; }

}  // namespace engine
