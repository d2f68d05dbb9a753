// SingleInstance.hpp -- the registration rule of the game's single-instance components: the
// first live one registers itself; a second one in the scene destroys its own object. An
// instance destroyed with its scene counts as absent, so the next scene's takes over.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"

namespace game {

// True when `self` is now the registered instance.
template <class T>
bool RegisterSingleInstance(engine::Ref<T>& instance, T& self) {
    if (instance.alive() && instance.get() != &self) {
        self.scene().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    return true;
}

}  // namespace game
