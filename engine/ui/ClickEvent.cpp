// ClickEvent.cpp -- adding, removing and calling click listeners, safely during a call.
#include "engine/ui/ClickEvent.hpp"

#include <algorithm>

namespace engine {

ClickEvent::Handle ClickEvent::AddListener(std::function<void()> call) {
    Listener l;
    l.id = _nextId++;
    l.call = std::move(call);
    _listeners.push_back(std::move(l));
    return Handle{_listeners.back().id};
}

bool ClickEvent::RemoveListener(Handle handle) {
    for (Listener& l : _listeners)
        if (l.id == handle.id && l.call) {
            Drop(l);
            Compact();
            return true;
        }
    return false;
}

void ClickEvent::RemoveAllListeners() {
    for (Listener& l : _listeners) Drop(l);
    Compact();
}

void ClickEvent::Invoke() {
    ++_invoking;
    // Only the listeners present at the start run; index access because a listener may add
    // more (appended, reallocating) or remove some (emptied in place, compacted afterwards).
    const std::size_t n = _listeners.size();
    for (std::size_t i = 0; i < n; ++i)
        if (_listeners[i].call) {
            auto call = _listeners[i].call;  // a copy: the listener may remove itself
            call();
        }
    --_invoking;
    Compact();
}

int ClickEvent::listenerCount() const {
    return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(), [](const Listener& l) { return static_cast<bool>(l.call); }));
}

void ClickEvent::Compact() {
    if (_invoking > 0) return;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Listener& l) { return !l.call; }),
                     _listeners.end());
}

}  // namespace engine
