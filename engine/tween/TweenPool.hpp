// TweenPool.hpp -- the manager's node storage: fixed-size chunks, so a node never moves while a
// callback runs, and a free list, so steady playback reuses slots instead of allocating.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.hpp"

namespace engine {

class TweenPool {
public:
    static constexpr std::uint32_t kChunkSize = 64;
    // Timeline room given to every node when its chunk is made: sequences of up to this many
    // items are built without allocating, whichever slot they land in.
    static constexpr std::size_t kItemsPerNode = 24;

    // Makes room for at least `nodes` nodes, so that play does not grow the pool.
    void Reserve(std::uint32_t nodes);

    // A fresh node's index; grows by a chunk when every slot is taken.
    std::uint32_t Acquire();
    // Frees the slot and bumps its generation, so old handles to it go dead.
    void Release(std::uint32_t index);

    TweenNode& At(std::uint32_t index) { return (*_chunks[index / kChunkSize])[index % kChunkSize]; }
    const TweenNode& At(std::uint32_t index) const { return (*_chunks[index / kChunkSize])[index % kChunkSize]; }
    // The node a handle names, or null once that node has been freed.
    TweenNode* Find(std::uint32_t index, std::uint32_t generation);
    const TweenNode* Find(std::uint32_t index, std::uint32_t generation) const;

    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(_chunks.size()) * kChunkSize; }
    std::uint32_t InUse() const { return Capacity() - static_cast<std::uint32_t>(_free.size()); }

private:
    void Grow();
    using Chunk = std::array<TweenNode, kChunkSize>;
    // Each chunk's timelines' room, in one block; declared first, so it outlives the nodes.
    std::vector<std::unique_ptr<unsigned char[]>> _rooms;
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<std::uint32_t> _free;  // reserved for every slot, so Release never allocates
};

}  // namespace engine
