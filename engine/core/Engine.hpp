// Engine.hpp -- owns every service of a running game: time, random, log, input, physics,
// tweens, routines, scenes, assets and the platform backends. There are no hidden globals:
// a component reaches these through engine(), and a test builds its own Engine.
#pragma once

#include "engine/audio/Audio.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/task/Scheduler.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

class Camera;

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // One frame, in this order:
    //   1. advance time; poll input; deliver UI pointer events
    //   2. resume routines whose waits are due
    //   3. Start pass, then Update pass
    //   4. advance tweens (callbacks and awaiting routines run here)
    //   5. end-of-frame destroys, then a pending scene load
    // Rendering, when a front end draws, follows.
    void Tick(float deltaTime);
    // The fixed step the headless front end uses: 1 / targetFrameRate (60 when unset).
    float FixedStep() const;

    Scene& scene() const { return *scenes.activeScene(); }

    Time time;
    Screen screen;
    Random random;
    Log log;
    Assets assets;
    Input input;
    Physics physics;
    UISystem ui;
    Audio audio;
    Haptics haptics;
    Prefs prefs;
    Camera* mainCamera = nullptr;  // set by the camera tagged main, cleared when it dies
    Scheduler scheduler{time};
    TweenManager tweens{time, &log};
    SceneManager scenes{*this};  // last: scenes unload while every other service still lives
};

}  // namespace engine
