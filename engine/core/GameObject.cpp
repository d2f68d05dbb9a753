// GameObject.cpp -- components, activation and its propagation down the hierarchy.
#include "engine/core/GameObject.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

// Builds an object around its transform, which goes through Attach like other components and so
// comes first in the list. Activation is cached per object and pushed down the hierarchy when it
// changes, rather than worked out on each query.
GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform, std::uint32_t transformTypeId)
    : _scene(&scene), _name(std::move(name)), _transform(transform.get()), _handle(HandleTable::Process().Acquire()) {
    Attach(std::move(transform), transformTypeId);
}

GameObject::~GameObject() {
    // Released before the components are deleted, so their destructors already see this handle as
    // dead.
    HandleTable::Process().Release(_handle);
    for (Component* c : _components) delete c;
}

Engine& GameObject::engine() const { return _scene->engine(); }

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeId) {
    Component& c = *component;
    c._gameObject = this;
    c._typeId = typeId;
    _components.push_back(component.release());
    _scene->Register(c);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = _transform->parent();
    const bool now = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
    // Children depend on this object only through the cached value, so if it is unchanged the
    // whole subtree can be skipped.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (now) _scene->AwakeIfReady(*this);
    _scene->TrackObject(*this);
    for (Transform* child : _transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
