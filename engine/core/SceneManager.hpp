// SceneManager.hpp -- scene builders by build index; loads happen at the end of the frame.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Scene.hpp"

namespace engine {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : _engine(engine) {}
    ~SceneManager();

    void Register(int buildIndex, Builder builder) { _builders[buildIndex] = std::move(builder); }
    bool Has(int buildIndex) const { return _builders.count(buildIndex) != 0; }

    // Asks for a load at the end of the current frame; the last request of a frame wins.
    void LoadScene(int buildIndex) { _pending = buildIndex; }
    // Loads now: unloads the current scene, then runs the builder. For start-up and tools.
    void LoadSceneNow(int buildIndex);
    void ApplyPendingLoad();
    bool LoadPending() const { return _pending >= 0; }

    Scene* activeScene() const { return _active.get(); }
    int loadCount() const { return _loadCount; }
    void Unload();

private:
    Engine& _engine;
    std::map<int, Builder> _builders;
    std::unique_ptr<Scene> _active;
    int _pending = -1;
    int _loadCount = 0;
};

}  // namespace engine
