// TimelineRoom.hpp -- the allocator of a sequence's timeline: it hands out the room set aside
// for that node in its chunk's shared block, and goes to the heap only for a timeline that
// outgrows it. One block per chunk instead of one allocation per node makes the pool quick to
// build, and the block's pages are only touched when a sequence fills its room.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class TimelineRoom {
public:
    using value_type = T;
    // Given to a node's timeline by assignment, once, when its chunk is made.
    using propagate_on_container_move_assignment = std::true_type;

    TimelineRoom() noexcept = default;
    TimelineRoom(T* room, std::size_t size) noexcept : _room(room), _size(size) {}
    template <class U>
    explicit TimelineRoom(const TimelineRoom<U>&) noexcept {}  // another type gets no room

    // A timeline only asks again once it needs more than it holds, so the room is never asked
    // for while in use.
    T* allocate(std::size_t n) { return _room && n <= _size ? _room : std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept {
        if (p != _room) std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(const TimelineRoom& a, const TimelineRoom& b) noexcept { return a._room == b._room; }

private:
    T* _room = nullptr;
    std::size_t _size = 0;
};

}  // namespace engine
