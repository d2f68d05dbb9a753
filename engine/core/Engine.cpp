// Engine.cpp -- the frame loop.
#include "engine/core/Engine.hpp"

namespace engine {

// Runs the frame in a fixed order, and unloads scenes explicitly on destruction, while the
// services their components may use still exist.
Engine::Engine() = default;

Engine::~Engine() { scenes.Unload(); }

// A target of 50 gives 0.02 seconds; zero or a negative target falls back to 60.
float Engine::FixedStep() const { return 1.0f / static_cast<float>(time.targetFrameRate > 0 ? time.targetFrameRate : 60); }

void Engine::Tick(float deltaTime) {
    time.deltaTime = deltaTime;
    time.time += static_cast<double>(deltaTime);
    ++time.frameCount;
    input.Poll();
    ui.DispatchPointer(input);

    scheduler.RunDue();

    if (Scene* s = scenes.activeScene()) {
        s->RunStart();
        s->RunUpdate();
    }

    tweens.Update(deltaTime);

    if (Scene* s = scenes.activeScene()) s->FlushDestroyed();
    scenes.ApplyPendingLoad();
}

}  // namespace engine
