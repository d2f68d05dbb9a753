// TweenPool.cpp -- chunked node storage with a free list.
#include "engine/tween/TweenPool.hpp"

#include <cassert>

namespace engine {

void TweenPool::Grow() {
    const std::uint32_t base = Capacity();
    // Default-initialised, not value-initialised: every member has its initialiser, so zeroing
    // the whole chunk first would only write it twice.
    _chunks.push_back(std::unique_ptr<Chunk>(new Chunk));
    // Raw room, not built items: the timelines build their items in it as they are added.
    _rooms.push_back(std::unique_ptr<unsigned char[]>(new unsigned char[sizeof(SequenceItem) * kItemsPerNode * kChunkSize]));
    auto* room = reinterpret_cast<SequenceItem*>(_rooms.back().get());
    for (TweenNode& n : *_chunks.back()) {
        n.items = TweenNode::Timeline(TimelineRoom<SequenceItem>(room, kItemsPerNode));
        n.items.reserve(kItemsPerNode);
        room += kItemsPerNode;
    }
    // New slots go under the free ones, highest first, so slots are handed out in index order.
    std::vector<std::uint32_t> fresh;
    fresh.reserve(Capacity());
    for (std::uint32_t i = kChunkSize; i-- > 0;) fresh.push_back(base + i);
    fresh.insert(fresh.end(), _free.begin(), _free.end());
    _free.swap(fresh);
}

void TweenPool::Reserve(std::uint32_t nodes) {
    while (Capacity() < nodes) Grow();
}

std::uint32_t TweenPool::Acquire() {
    if (_free.empty()) Grow();
    const std::uint32_t index = _free.back();
    _free.pop_back();
    TweenNode& n = At(index);
    n.Reset();
    n.inUse = true;
    return index;
}

void TweenPool::Release(std::uint32_t index) {
    TweenNode& n = At(index);
    assert(n.inUse && "TweenPool: releasing a slot twice");
    n.inUse = false;
    if (++n.generation == 0) n.generation = 1;
    // Captured state goes now, not when the slot is next used.
    n.Reset();
    _free.push_back(index);
}

TweenNode* TweenPool::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity()) return nullptr;
    TweenNode& n = At(index);
    return n.inUse && n.generation == generation ? &n : nullptr;
}

const TweenNode* TweenPool::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= Capacity()) return nullptr;
    const TweenNode& n = At(index);
    return n.inUse && n.generation == generation ? &n : nullptr;
}

}  // namespace engine
