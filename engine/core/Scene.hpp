// Scene.hpp -- the objects of one loaded scene and the lifecycle passes over them.
//
// Frame order (Engine::Tick): time and input; routines due; Start pass then Update pass
// (RunStart, RunUpdate); tweens; end-of-frame destroys (FlushDestroyed); a pending scene load.
//
// Construction: objects made by a builder or a prefab are complete before any Awake runs, and
// Awake then runs in creation order. Components made in a frame get Start in a later frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *_engine; }
    int buildIndex() const { return _buildIndex; }

    // A new object under `parent` (the scene root when null) with a transform of type TT.
    template <class TT = Transform>
    GameObject& CreateObject(std::string name, Transform* parent = nullptr) {
        auto& obj = *_objects.emplace_back(std::make_unique<GameObject>(*this, std::move(name), std::make_unique<TT>(), ComponentTypeId<TT>()));
        if (parent) obj.transform().SetParent(parent, false);
        return obj;
    }

    template <class T>
    T& Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
        BeginConstruction();
        T& made = prefab.build(*this, parent);
        EndConstruction();
        return made;
    }

    // Destroy takes effect at the end of the frame; DestroyImmediate at once. Both take the
    // children along, end the routines of every component, call OnDestroy on awoken ones and
    // kill the tweens that target them.
    void Destroy(GameObject& obj);
    void DestroyImmediate(GameObject& obj);

    // Groups object creation so that Awake waits until the outermost group ends.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();

    // Lifecycle passes, called by the engine.
    void RunStart();
    void RunUpdate();
    void FlushDestroyed();
    // Destroys every object (routines ended, OnDestroy, tweens killed).
    void Unload();

    // Live objects in creation order.
    std::vector<GameObject*> Objects() const;
    // The same without a copy, for a walk every frame (the renderer's).
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : _objects)
            if (!o->destroyed()) f(static_cast<const GameObject&>(*o));
    }
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : _objects)
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : _objects)
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy())) o->GetComponents(out);
        return out;
    }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c);
    // Puts `c` into, or takes it out of, the lists of components waiting for Start and of
    // those updated every frame, as its flags and its object's activity now say. Called
    // wherever those change, so the passes visit only what lives.
    void Track(Component& c);
    void TrackObject(GameObject& obj);
    static void InsertOrdered(std::vector<Component*>& list, Component& c);
    static void EraseOrdered(std::vector<Component*>& list, Component& c);
    static std::size_t After(const std::vector<Component*>& list, std::uint64_t order);
    void AwakeIfReady(GameObject& obj);
    void Awake(Component& c);
    void Guard(Component& c, void (Component::*call)(), const char* what);
    // Writes a failed lifecycle call to the console; `why` is null for an unknown failure.
    void Failed(const Component& c, const char* what, const char* why);
    void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out);

    Engine* _engine;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;     // live, in creation order
    std::vector<Component*> _pendingAwake;
    std::vector<std::vector<Component*>> _awakeBatches;  // one per nested construction being awoken
    std::size_t _awakeNesting = 0;
    // Both in creation order: awoken, enabled, active components not yet started; and started,
    // enabled, active ones. Inactive pooled objects are in neither.
    std::vector<Component*> _startList;
    std::vector<Component*> _updateList;
    std::uint64_t _nextOrder = 1;
    std::uint32_t _listVersion = 0;  // changes whenever either list does
    std::vector<GameObject*> _destroyQueue;
    std::vector<std::unique_ptr<GameObject>> _graveyard;   // freed at the end of the frame
    int _constructionDepth = 0;
    bool _awakeHasHoles = false;
    bool _unloading = false;
};

}  // namespace engine
