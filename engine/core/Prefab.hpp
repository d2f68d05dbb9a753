// Prefab.hpp -- a template: a factory that builds a fresh object tree and returns its T.
//
// No deep copy: what an editor would store in a template is what the factory sets. Build it
// through Scene::Instantiate so the construction finishes before any Awake runs.
#pragma once

#include <functional>

namespace engine {

class Scene;
class Transform;

template <class T>
struct Prefab {
    std::function<T&(Scene& scene, Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
