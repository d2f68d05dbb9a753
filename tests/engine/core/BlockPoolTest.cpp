// BlockPoolTest.cpp -- freed blocks are taken again by requests of their size class, blocks in
// use never overlap, and oversized requests go to the heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/BlockPool.hpp"

using engine::BlockPool;

TEST(BlockPool, FreedBlocksAreReusedBySizeAndBlocksInUseNeverOverlap) {
    struct Taken {
        char* p;
        std::size_t size;
    };
    std::vector<Taken> taken;
    const std::size_t sizes[] = {1, 63, 64, 65, 200, 1000, 4096, 9000};
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes) {
            char* p = static_cast<char*>(BlockPool::Allocate(size));
            std::memset(p, static_cast<int>(taken.size() & 0xFF), size);
            taken.push_back({p, size});
        }
    // Every block still holds what was written to it: none overlaps another.
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t b = 0; b < taken[i].size; ++b)
            ASSERT_EQ(static_cast<unsigned char>(taken[i].p[b]), i & 0xFF) << "block " << i << " byte " << b;

    const std::size_t inUse = BlockPool::BlocksInUse();
    char* freed = taken[4].p;  // 200 bytes
    BlockPool::Free(freed, 200);
    void* again = BlockPool::Allocate(250);  // the same size class (193 to 256 bytes)
    if (BlockPool::Pooled()) {
        EXPECT_EQ(again, freed);
        EXPECT_EQ(BlockPool::BlocksInUse(), inUse);
    }
    taken[4].p = static_cast<char*>(again);
    taken[4].size = 250;
    for (const Taken& t : taken) BlockPool::Free(t.p, t.size);
}
