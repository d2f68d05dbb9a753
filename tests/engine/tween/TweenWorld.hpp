// TweenWorld.hpp -- a real engine with one empty scene, stepped at an exact binary time step,
// plus small stand-ins for the UI components the fade and anchor shortcuts drive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace tweentest {

using namespace engine;
using Journal = std::vector<std::string>;

// 1/16 s: sums of it are exact, so a tween of 0.25 s ends on the 4th advance, not near it.
inline constexpr float kStep = 1.0f / 16.0f;

// The members the fade shortcut needs, as the UI canvas group has them.
class FakeGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 1.0f;
};

// The members the anchored-position shortcuts need, as the UI rect transform has them.
class FakeRect : public Transform {
public:
    Vec2 anchoredPosition() const { return _anchored; }
    void SetAnchoredPosition(Vec2 p) { _anchored = p; }

private:
    Vec2 _anchored{0.0f};
};

struct TweenWorld {
    TweenWorld() {
        engine.scenes.Register(0, [](Scene&) {});
        engine.scenes.LoadSceneNow(0);
    }
    Transform& Make(const std::string& name, const Vec3& localPosition = Vec3(0.0f)) {
        Transform& t = engine.scene().CreateObject(name).transform();
        t.SetLocalPosition(localPosition);
        return t;
    }
    void Tick(int frames = 1, float step = kStep) {
        for (int i = 0; i < frames; ++i) engine.Tick(step);
    }
    int Frame() const { return engine.time.frameCount; }
    // Appends "<what>@<frame>" to the journal.
    void Note(const std::string& what) { j.push_back(what + "@" + std::to_string(Frame())); }
    auto Noter(const std::string& what) {
        return [this, what] { Note(what); };
    }

    Journal j;  // before the engine: its unload may still write here
    Engine engine;
    TweenManager& tweens = engine.tweens;
};

inline void ExpectVec(const Vec3& got, const Vec3& want, float eps = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace tweentest
