// ConfettiController.cpp -- the bursts, in list order.
#include "game/presentation/ConfettiController.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "game/data/LevelEventSo.hpp"

namespace game {

void ConfettiController::Start() { levelEventSo->OnLevelCompleted.Subscribe(this, &ConfettiController::LevelEventSo_OnLevelCompleted); }

void ConfettiController::OnDestroy() {
    levelEventSo->OnLevelCompleted.Unsubscribe(this, &ConfettiController::LevelEventSo_OnLevelCompleted);
}

void ConfettiController::LevelEventSo_OnLevelCompleted() { StartRoutine(PlayConfettiAsync()); }

engine::Task<void> ConfettiController::PlayConfettiAsync() {
    // A copy: the list may be edited while the routine waits.
    const std::vector<engine::ParticleSystem*> bursts = confettiParticleSystems;
    for (engine::ParticleSystem* burst : bursts) {
        burst->Play();
        co_await Delay(kBurstIntervalMs);
    }
}

}  // namespace game
