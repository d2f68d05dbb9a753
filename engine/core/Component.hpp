// Component.hpp -- the base of every behaviour attached to a game object.
//
// Lifecycle (driven by Scene, see Scene.hpp for the frame order):
//   Awake      once, after the construction that made it has finished, when first active;
//   Start      once, at the start of the first later frame in which it is active and enabled;
//   Update     every frame while active and enabled, in creation order (a class that does not
//              override it, or sleeps through SetUpdating(false), is left out of the pass);
//   OnDestroy  once when its object is destroyed, only if it was awoken.
// Routines started with StartRoutine belong to the component and end, without resuming, when
// it is destroyed.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.hpp"
#include "engine/core/ComponentCast.hpp"
#include "engine/task/Scheduler.hpp"
#include "engine/task/Task.hpp"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Scene;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    // Components come from the recycling pool: a reload reuses the blocks the old scene freed.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

    virtual void Awake() {}
    virtual void Start() {}
    // The default does nothing and says so: the scene then leaves the component out of the
    // update pass for good, so only classes with an Update of their own cost a call a frame.
    virtual void Update() { _updatePass = false; }
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Engine& engine() const;
    Scene& scene() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return _destroyed; }

    // Fire-and-forget: keeps the routine until it finishes or this component is destroyed.
    // An exception escaping it is written to the console and ends only that routine.
    void StartRoutine(Task<void> routine);
    void StopAllRoutines();
    std::size_t RunningRoutines() const;

    // Waits for routines of this component, in game time and in frames.
    Scheduler::DelayAwaiter Delay(int milliseconds) const;
    Scheduler::DelayAwaiter DelayFrame(int frames) const;
    Scheduler::DelayAwaiter NextFrame() const { return DelayFrame(1); }

    // The id of the class this component was made as (see ComponentCast.hpp).
    std::uint32_t typeId() const { return _typeId; }

protected:
    // For engine classes whose Update is known to do nothing (transforms): the update pass
    // leaves them out. Set in the constructor.
    void SkipUpdatePass() { _updatePass = false; }
    // For a component whose Update has nothing to do until something wakes it (an effect with
    // no particles out): false takes it out of the update pass, true puts it back in its place
    // in creation order. Only for classes that override Update.
    void SetUpdating(bool value);

private:
    friend class GameObject;
    friend class Scene;
    static void OnRoutineDone(void* self, coro::coroutine_handle<> routine);
    void Unlink(detail::PromiseBase& p);

    GameObject* _gameObject = nullptr;
    // The routines it owns, oldest first, linked through their promises.
    detail::PromiseBase* _firstRoutine = nullptr;
    detail::PromiseBase* _lastRoutine = nullptr;
    std::uint64_t _order = 0;        // creation order within its scene
    int _createdFrame = 0;
    std::uint32_t _typeId = 0xFFFFFFFFu;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
    bool _inStartList = false;       // waiting for Start in the scene's list
    bool _inUpdateList = false;      // updated every frame by the scene
    bool _updatePass = true;         // false: not in the update list
};

// `c` as a T, or null: dynamic_cast's answer, worked out once per class made and kept.
template <class T>
T* ComponentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        const std::uint32_t id = c->typeId();
        if (id >= detail::kCastTableSize) return dynamic_cast<U*>(c);
        std::ptrdiff_t& offset = detail::CastTable<U>()[id];
        if (offset == detail::kCastUnknown) {
            U* t = dynamic_cast<U*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kCastNone;
        }
        if (offset == detail::kCastNone) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
    }
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine
