// ConfettiController.hpp -- celebrates a completed level: its confetti bursts go off one after
// another, a quarter of a second apart.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class LevelEventSo;

class ConfettiController : public engine::Component {
public:
    // Set in the scene.
    LevelEventSo* levelEventSo = nullptr;
    std::vector<engine::ParticleSystem*> confettiParticleSystems;  // in the order they go off

    static constexpr int kBurstIntervalMs = 250;

    void Start() override;
    void OnDestroy() override;

    // Also a designer's button, to set the confetti off by hand while the game runs.
    void LevelEventSo_OnLevelCompleted();

private:
    engine::Task<void> PlayConfettiAsync();
};

}  // namespace game
