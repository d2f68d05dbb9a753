// Ref.hpp -- a weak handle to a game object or component that knows when it has died.
//
// `!ref.alive()` after its object was destroyed, whether by Destroy, DestroyImmediate or the
// unload of its scene. Dereferencing a dead Ref is a programmer error.
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/core/GameObject.hpp"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    void Reset(T* target = nullptr) {
        _ptr = target;
        _handle = target ? ObjectOf(*target).handle() : ObjectHandle{};
    }
    bool alive() const { return _ptr && HandleTable::Process().Alive(_handle); }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? _ptr : nullptr; }
    T* operator->() const {
        assert(alive() && "Ref: the object behind this handle has been destroyed");
        return _ptr;
    }
    T& operator*() const { return *operator->(); }
    // Identity of the target, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a._ptr == b._ptr && a._handle == b._handle; }

private:
    static const GameObject& ObjectOf(const GameObject& g) { return g; }
    static const GameObject& ObjectOf(const Component& c) { return c.gameObject(); }

    T* _ptr = nullptr;
    ObjectHandle _handle;
};

}  // namespace engine
