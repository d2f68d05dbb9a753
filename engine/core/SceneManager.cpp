// SceneManager.cpp -- replacing the active scene.
#include "engine/core/SceneManager.hpp"

#include <cassert>

#include "engine/core/Engine.hpp"

namespace engine {

SceneManager::~SceneManager() { Unload(); }

void SceneManager::Unload() {
    if (_active) _active->Unload();
    _active.reset();
}

void SceneManager::LoadSceneNow(int buildIndex) {
    auto it = _builders.find(buildIndex);
    assert(it != _builders.end() && "LoadScene: no scene registered under this build index");
    if (it == _builders.end()) {
        _engine.log.Error("SceneManager: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    _pending = -1;
    Unload();
    _active = std::make_unique<Scene>(_engine, buildIndex);
    ++_loadCount;
    _active->BeginConstruction();
    it->second(*_active);
    _active->EndConstruction();
    // The build is a frame of its own: what it destroyed goes before any Start.
    _active->FlushDestroyed();
}

void SceneManager::ApplyPendingLoad() {
    if (_pending < 0) return;
    LoadSceneNow(_pending);
}

}  // namespace engine
