// GameObject.hpp -- a named scene object: one transform, a list of components, a layer and an
// active flag. Owned by its Scene; reach it from elsewhere through Ref when it may die first.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/SmallVector.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;
class Engine;

class GameObject {
public:
    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform, std::uint32_t transformTypeId);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }
    Engine& engine() const;
    ObjectHandle handle() const { return _handle; }
    bool destroyed() const { return _destroyed; }

    // Adds a component. Inside a construction (scene builder, prefab) it is awoken when the
    // construction ends; otherwise at once, if the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), ComponentTypeId<T>());
        return ref;
    }

    // First component that is (or derives from) T, so interfaces are found too.
    template <class T>
    T* GetComponent() const {
        for (Component* c : _components)
            if (auto* t = ComponentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (Component* c : _components)
            if (auto* t = ComponentAs<T>(c)) out.push_back(t);
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform->children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    // Owned by the object; most objects have a few, kept in place.
    using Components = SmallVector<Component*, 4>;
    const Components& components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, std::uint32_t typeId);
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    Components _components;  // owned; the transform is the first
    Transform* _transform;
    ObjectHandle _handle;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _destroyQueued = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
