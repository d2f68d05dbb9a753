// WaitList.hpp -- an intrusive list of suspended routines waiting for something.
//
// Each node lives inside the awaiter of a suspended coroutine frame and unlinks itself when it
// is destroyed, so destroying a frame can never leave a dangling handle behind. Linking and
// unlinking never allocate.
#pragma once

#include "engine/task/Coroutine.hpp"

namespace engine {

class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode() { Unlink(); }

    bool linked() const noexcept { return _prev != nullptr; }
    void Unlink() noexcept {
        if (!_prev) return;
        _prev->_next = _next;
        _next->_prev = _prev;
        _prev = _next = nullptr;
    }

    coro::coroutine_handle<> handle;

private:
    friend class WaitList;
    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
};

// A circular doubly linked list with a sentinel.
class WaitList {
public:
    WaitList() { _head._prev = _head._next = &_head; }
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() {
        while (!empty()) front()->Unlink();
        _head._prev = _head._next = nullptr;
    }

    bool empty() const noexcept { return _head._next == &_head; }
    WaitNode* front() const noexcept { return empty() ? nullptr : _head._next; }
    void PushBack(WaitNode& n) noexcept {
        n.Unlink();
        n._prev = _head._prev;
        n._next = &_head;
        _head._prev->_next = &n;
        _head._prev = &n;
    }
    // Moves every node of `other` to the end of this list.
    void Splice(WaitList& other) noexcept {
        while (WaitNode* n = other.front()) PushBack(*n);
    }

private:
    WaitNode _head;
};

}  // namespace engine
