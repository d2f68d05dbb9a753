// Scene.cpp -- awake, start, update and destroy passes over a scene's objects.
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex) : _engine(&engine), _buildIndex(buildIndex) {}

Scene::~Scene() { Unload(); }

void Scene::Register(Component& c) {
    c._createdFrame = _engine->time.frameCount;
    _components.push_back(&c);
    _pendingStart.push_back(&c);
    if (_constructionDepth > 0) {
        _pendingAwake.push_back(&c);
    } else if (c.gameObject().activeInHierarchy()) {
        Awake(c);
    }
}

void Scene::Guard(Component& c, void (Component::*call)(), const char* what) {
    // A failing component must not take the frame down with it: log and carry on.
    try {
        (c.*call)();
    } catch (const std::exception& e) {
        _engine->log.Console(std::string(what) + " of " + c.gameObject().name() + " failed: " + e.what());
    } catch (...) {
        _engine->log.Console(std::string(what) + " of " + c.gameObject().name() + " failed");
    }
}

void Scene::Awake(Component& c) {
    if (c._awoken || c._destroyed) return;
    c._awoken = true;
    Guard(c, &Component::Awake, "Awake");
}

void Scene::EndConstruction() {
    if (--_constructionDepth > 0) return;
    // Awake may build more objects; those are awoken by their own construction.
    std::vector<Component*> batch;
    batch.swap(_pendingAwake);
    for (Component* c : batch)
        if (c->gameObject().activeInHierarchy()) Awake(*c);
}

void Scene::AwakeIfReady(GameObject& obj) {
    if (_constructionDepth > 0) return;
    for (std::size_t i = 0; i < obj._components.size(); ++i) Awake(*obj._components[i]);
}

void Scene::RunStart() {
    const int frame = _engine->time.frameCount;
    const std::size_t n = _pendingStart.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _pendingStart[i];
        if (c->_destroyed) continue;
        if (c->_awoken && c->_enabled && c->_createdFrame < frame && c->gameObject().activeInHierarchy()) {
            c->_started = true;
            Guard(*c, &Component::Start, "Start");
        } else {
            _pendingStart[kept++] = c;
        }
    }
    // Components made during the pass were appended after the first n.
    for (std::size_t i = n; i < _pendingStart.size(); ++i) _pendingStart[kept++] = _pendingStart[i];
    _pendingStart.resize(kept);
}

void Scene::RunUpdate() {
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enabled && !c->_destroyed && c->gameObject().activeInHierarchy())
            Guard(*c, &Component::Update, "Update");
    }
}

void Scene::Destroy(GameObject& obj) {
    if (obj._destroyed || obj._destroyQueued) return;
    obj._destroyQueued = true;
    _destroyQueue.push_back(&obj);
}

void Scene::CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (Transform* child : obj.transform().children()) CollectSubtree(child->gameObject(), out);
}

void Scene::DestroyImmediate(GameObject& root) {
    if (root._destroyed) return;
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    for (GameObject* o : doomed) o->_destroyed = true;

    // Routines end first, so none resumes into an object that is going away when its tween dies.
    for (GameObject* o : doomed)
        for (auto& c : o->_components) c->StopAllRoutines();
    for (GameObject* o : doomed)
        for (auto& c : o->_components) {
            c->_destroyed = true;
            if (c->_awoken) Guard(*c, &Component::OnDestroy, "OnDestroy");
            c->StopAllRoutines();  // OnDestroy may have started one
        }
    for (GameObject* o : doomed)
        for (auto& c : o->_components) _engine->tweens.OnTargetDestroyed(*c);

    root.transform().DetachFromParent();
    for (GameObject* o : doomed) {
        HandleTable::Process().Release(o->_handle);
        for (auto& c : o->_components) {
            auto it = std::find(_components.begin(), _components.end(), c.get());
            if (it != _components.end()) *it = nullptr;
        }
        auto owned = std::find_if(_objects.begin(), _objects.end(), [o](const auto& p) { return p.get() == o; });
        if (owned != _objects.end()) {
            _graveyard.push_back(std::move(*owned));
            _objects.erase(owned);
        }
    }
    _componentsHaveHoles = true;
}

void Scene::FlushDestroyed() {
    // Destroys queued during this flush (from OnDestroy) are served in the same flush.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) DestroyImmediate(*_destroyQueue[i]);
    _destroyQueue.clear();
    if (_componentsHaveHoles) {
        _components.erase(std::remove(_components.begin(), _components.end(), nullptr), _components.end());
        _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(),
                                           [](Component* c) { return c->_destroyed; }),
                            _pendingStart.end());
        _pendingAwake.erase(std::remove_if(_pendingAwake.begin(), _pendingAwake.end(),
                                           [](Component* c) { return c->_destroyed; }),
                            _pendingAwake.end());
        _componentsHaveHoles = false;
    }
    _graveyard.clear();
}

void Scene::Unload() {
    if (_unloading) return;
    _unloading = true;
    for (const auto& o : _objects) o->_destroyed = true;
    for (const auto& o : _objects)
        for (auto& c : o->_components) c->StopAllRoutines();
    for (const auto& o : _objects)
        for (auto& c : o->_components) {
            c->_destroyed = true;
            if (c->_awoken) Guard(*c, &Component::OnDestroy, "OnDestroy");
            c->StopAllRoutines();
        }
    _engine->tweens.KillAll();
    for (const auto& o : _objects) HandleTable::Process().Release(o->_handle);
    _components.clear();
    _pendingAwake.clear();
    _pendingStart.clear();
    _destroyQueue.clear();
    _graveyard.clear();
    _objects.clear();
    _unloading = false;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (!o->destroyed()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : _objects)
        if (!o->destroyed() && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace engine
