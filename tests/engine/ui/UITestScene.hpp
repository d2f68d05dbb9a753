// UITestScene.hpp -- a test engine with a canvas, a scripted pointer and element builders.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uitest {

using namespace engine;

// The pointer a test moves by hand: set `pressed` and `position`, then tick.
class ManualPointer : public PointerSource {
public:
    PointerSample sample;
    PointerSample Sample() override { return sample; }
};

class UIScene : public ::testing::Test {
protected:
    // Builds one scene (the builder runs inside a construction, as a real scene builder does)
    // holding a canvas, then `build` with it.
    template <class Build>
    void Load(int screenWidth, int screenHeight, Build build) {
        engine.screen.width = screenWidth;
        engine.screen.height = screenHeight;
        auto owned = std::make_unique<ManualPointer>();
        pointer = owned.get();
        engine.input.SetSource(std::move(owned));
        engine.scenes.Register(0, [this, build](Scene& s) {
            auto& obj = s.CreateObject<RectTransform>("canvas");
            canvas = &obj.AddComponent<Canvas>();
            build(s, static_cast<RectTransform&>(obj.transform()));
        });
        engine.scenes.LoadSceneNow(0);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(engine.FixedStep());
    }
    void PressAt(Vec2 p) {
        pointer->sample = {true, p};
        Tick();
    }
    void MoveTo(Vec2 p) {
        pointer->sample.position = p;
        Tick();
    }
    void ReleaseAt(Vec2 p) {
        pointer->sample = {false, p};
        Tick();
    }

    Engine engine;
    ManualPointer* pointer = nullptr;
    Canvas* canvas = nullptr;
};

// A UI element: anchors, pivot, size and anchored position as an editor would set them.
struct Placement {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, size{100.0f}, anchored{0.0f};
};

inline RectTransform& MakeElement(Scene& s, const std::string& name, Transform& parent, const Placement& p) {
    auto& rt = static_cast<RectTransform&>(s.CreateObject<RectTransform>(name, &parent).transform());
    rt.SetAnchors(p.anchorMin, p.anchorMax);
    rt.SetPivot(p.pivot);
    rt.SetSizeDelta(p.size);
    rt.SetAnchoredPosition(p.anchored);
    return rt;
}

inline Image& MakeImage(Scene& s, const std::string& name, Transform& parent, const Placement& p) {
    return MakeElement(s, name, parent, p).gameObject().AddComponent<Image>();
}

inline void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what, float eps = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
}

}  // namespace uitest
