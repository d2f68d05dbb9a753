// ClickEvent.hpp -- the listeners of a button's click.
//
// A listener is removed by the handle AddListener returned, or, when it was added as an
// object's member function, by that same object and function (so a component can add and
// remove `&Screen::OnClicked` without keeping a handle). Listeners added or removed while the
// event runs take effect from the next Invoke; a removed one is not called again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class ClickEvent {
public:
    struct Handle {
        std::uint32_t id = 0;
        explicit operator bool() const { return id != 0; }
        friend bool operator==(const Handle&, const Handle&) = default;
    };

    Handle AddListener(std::function<void()> call);

    // `method` may belong to a base class of the owner's.
    template <class T, class M>
    Handle AddListener(T& owner, void (M::*method)()) {
        static_assert(std::is_base_of_v<M, T>, "ClickEvent: the method must belong to the owner's class");
        T* o = &owner;
        Handle h = AddListener([o, method] { (o->*method)(); });
        Listener& l = _listeners.back();
        l.owner = &owner;
        l.method = std::make_shared<Method<M>>(method);
        l.methodType = std::type_index(typeid(Method<M>));
        return h;
    }

    // True if a listener went.
    bool RemoveListener(Handle handle);
    // Removes every listener added as this object's member function; true if any went.
    template <class T, class M>
    bool RemoveListener(T& owner, void (M::*method)()) {
        bool removed = false;
        for (Listener& l : _listeners)
            if (l.call && l.owner == &owner && l.methodType == std::type_index(typeid(Method<M>)) &&
                static_cast<const Method<M>*>(l.method.get())->pointer == method) {
                Drop(l);
                removed = true;
            }
        Compact();
        return removed;
    }
    void RemoveAllListeners();

    // Calls every listener, in the order they were added.
    void Invoke();
    int listenerCount() const;

private:
    struct MethodBase {
        virtual ~MethodBase() = default;
    };
    template <class T>
    struct Method final : MethodBase {
        explicit Method(void (T::*p)()) : pointer(p) {}
        void (T::*pointer)();
    };
    struct Listener {
        std::uint32_t id = 0;
        std::function<void()> call;  // empty once removed
        const void* owner = nullptr;
        std::shared_ptr<const MethodBase> method;
        std::type_index methodType = std::type_index(typeid(void));
    };

    static void Drop(Listener& l) { l.call = nullptr; }
    void Compact();

    std::vector<Listener> _listeners;
    std::uint32_t _nextId = 1;
    int _invoking = 0;
};

}  // namespace engine
