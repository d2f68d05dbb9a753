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
    c._order = _nextOrder++;
    // The lists never hold more than every component made: room for that is made as the scene
    // is built, so activation in play does not allocate.
    const std::size_t made = static_cast<std::size_t>(_nextOrder);
    if (_updateList.capacity() < made) {
        _updateList.reserve(2 * made);
        _startList.reserve(2 * made);
    }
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
        Failed(c, what, e.what());
    } catch (...) {
        Failed(c, what, nullptr);
    }
}

void Scene::Failed(const Component& c, const char* what, const char* why) {
    _engine->log.Console(std::string(what) + " of " + c.gameObject().name() + (why ? std::string(" failed: ") + why : std::string(" failed")));
}

void Scene::Awake(Component& c) {
    if (c._awoken || c._destroyed) return;
    c._awoken = true;
    Guard(c, &Component::Awake, "Awake");
    Track(c);
}

void Scene::InsertOrdered(std::vector<Component*>& list, Component& c) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(After(list, c._order)), &c);
}

void Scene::EraseOrdered(std::vector<Component*>& list, Component& c) {
    auto it = std::lower_bound(list.begin(), list.end(), c._order,
                               [](const Component* a, std::uint64_t order) { return a->_order < order; });
    if (it != list.end() && *it == &c) list.erase(it);
}

std::size_t Scene::After(const std::vector<Component*>& list, std::uint64_t order) {
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](std::uint64_t o, const Component* a) { return o < a->_order; });
    return static_cast<std::size_t>(it - list.begin());
}

void Scene::Track(Component& c) {
    if (_unloading) return;
    const bool live = !c._destroyed && c._enabled && c._gameObject->activeInHierarchy();
    const bool waits = live && c._awoken && !c._started;
    const bool updates = live && c._started && c._updatePass;
    if (waits != c._inStartList) {
        c._inStartList = waits;
        if (waits) InsertOrdered(_startList, c);
        else EraseOrdered(_startList, c);
        ++_listVersion;
    }
    if (updates != c._inUpdateList) {
        c._inUpdateList = updates;
        if (updates) InsertOrdered(_updateList, c);
        else EraseOrdered(_updateList, c);
        ++_listVersion;
    }
}

void Scene::TrackObject(GameObject& obj) {
    // A component not yet awoken is in neither list and cannot join one: a prefab's parts being
    // switched off while it is built skip the call.
    for (std::size_t i = 0; i < obj._components.size(); ++i)
        if (obj._components[i]->_awoken) Track(*obj._components[i]);
}

void Scene::EndConstruction() {
    if (--_constructionDepth > 0) return;
    // Awake may build more objects; those are awoken by their own construction, in a batch of
    // their own. Batches keep their room, so building a prefab reuses it.
    // (Indexed, not held by reference: a nested one may grow the list of batches.)
    const std::size_t level = _awakeNesting++;
    if (_awakeBatches.size() <= level) _awakeBatches.emplace_back();
    _awakeBatches[level].swap(_pendingAwake);
    for (std::size_t i = 0; i < _awakeBatches[level].size(); ++i) {
        Component* c = _awakeBatches[level][i];
        if (c->gameObject().activeInHierarchy()) Awake(*c);
    }
    --_awakeNesting;
    _awakeBatches[level].clear();
}

void Scene::AwakeIfReady(GameObject& obj) {
    if (_constructionDepth > 0) return;
    for (std::size_t i = 0; i < obj._components.size(); ++i) Awake(*obj._components[i]);
}

// Both passes walk their list in creation order. A call may change the lists (a Start or an
// Update that activates, disables or destroys something); the walk then goes on with the first
// component made after the one just called, as a walk over every component would.
void Scene::RunStart() {
    // Components made in this frame (during this pass too) start in a later one.
    const int frame = _engine->time.frameCount;
    std::size_t i = 0;
    while (i < _startList.size()) {
        Component* c = _startList[i];
        if (c->_createdFrame >= frame) {
            ++i;
            continue;
        }
        const std::uint64_t at = c->_order;
        c->_started = true;
        Track(*c);
        Guard(*c, &Component::Start, "Start");
        i = After(_startList, at);
    }
}

void Scene::RunUpdate() {
    // A component whose Update turned out to be the empty default is marked out of the list at
    // once and taken out of it in one sweep after the pass, so a new scene does not pay an
    // erase per component. Until then it stays in its place, behind the walk, where the ordered
    // searches expect it.
    bool leftPass = false;
    std::size_t i = 0;
    while (i < _updateList.size()) {
        Component* c = _updateList[i];
        const std::uint64_t at = c->_order;
        const std::uint32_t version = _listVersion;
        // Guarded here rather than through Guard: this is the one call made for every updating
        // component every frame, and a direct virtual call is cheaper than a member pointer's.
        try {
            c->Update();
        } catch (const std::exception& e) {
            Failed(*c, "Update", e.what());
        } catch (...) {
            Failed(*c, "Update", nullptr);
        }
        if (!c->_updatePass && c->_inUpdateList) {
            c->_inUpdateList = false;
            leftPass = true;
        }
        i = _listVersion == version ? i + 1 : After(_updateList, at);
    }
    if (leftPass) {
        _updateList.erase(std::remove_if(_updateList.begin(), _updateList.end(), [](const Component* c) { return !c->_inUpdateList; }),
                          _updateList.end());
        ++_listVersion;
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
            Track(*c);
            if (c->_awoken) Guard(*c, &Component::OnDestroy, "OnDestroy");
            c->StopAllRoutines();  // OnDestroy may have started one
        }
    for (GameObject* o : doomed)
        for (auto& c : o->_components) _engine->tweens.OnTargetDestroyed(*c);

    root.transform().DetachFromParent();
    for (GameObject* o : doomed) {
        HandleTable::Process().Release(o->_handle);
        auto owned = std::find_if(_objects.begin(), _objects.end(), [o](const auto& p) { return p.get() == o; });
        if (owned != _objects.end()) {
            _graveyard.push_back(std::move(*owned));
            _objects.erase(owned);
        }
    }
    _awakeHasHoles = !_pendingAwake.empty();
}

void Scene::FlushDestroyed() {
    // Destroys queued during this flush (from OnDestroy) are served in the same flush.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) DestroyImmediate(*_destroyQueue[i]);
    _destroyQueue.clear();
    if (_awakeHasHoles) {
        _pendingAwake.erase(std::remove_if(_pendingAwake.begin(), _pendingAwake.end(),
                                           [](Component* c) { return c->_destroyed; }),
                            _pendingAwake.end());
        _awakeHasHoles = false;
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
    _pendingAwake.clear();
    _startList.clear();
    _updateList.clear();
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
