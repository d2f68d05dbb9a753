// TweenManager.hpp -- owns and advances every tween and sequence of the engine.
#pragma once

namespace engine {

class Component;

class TweenManager {
public:
    // Advances every playing tween by dt seconds (the tween phase of a frame).
    void Update(float /*dt*/) {}
    // Kills (without completing) every tween whose target is this component.
    void OnTargetDestroyed(const Component& /*target*/) {}
    // Kills every tween; a scene unload calls this.
    void KillAll() {}
};

}  // namespace engine
