// RaycastAllocTest.cpp -- casting rays against a scene of boxes allocates nothing.
#include <gtest/gtest.h>

#include "AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"

using namespace engine;

// Casts 400 rays at thirty turned boxes on two layers, half of them limited to one layer, and
// expects no heap allocation while enough of them hit.
TEST(RaycastAllocations, CastsMakeNoHeapAllocation) {
    Engine engine;
    engine.scenes.Register(0, [](Scene& s) {
        for (int i = 0; i < 30; ++i) {
            GameObject& o = s.CreateObject("box");
            // Six columns by five rows, z from 3 to 7: box 17 stands at x 5, z 5.
            o.transform().SetLocalPosition({static_cast<float>(i % 6), 0, static_cast<float>(i / 6) + 3});
            o.transform().SetLocalEulerAngles({0, i * 7.0f, 0});
            // Rows are six long, so odd boxes fill the columns at x 1, 3 and 5, and those alone
            // are on the Grid layer.
            o.SetLayer(i % 2 ? Layers::Grid : Layers::Ground);
            o.AddComponent<BoxCollider>().size = Vec3(0.8f);
        }
    });
    engine.scenes.LoadSceneNow(0);
    engine.Tick(engine.FixedStep());

    const LayerMask grid = LayerMask::GetMask("Grid");
    int hits = 0;
    alloc::Scope scope;
    for (int i = 0; i < 200; ++i) {
        const Vec3 origin{static_cast<float>(i % 6), 0, 0};
        if (engine.physics.Raycast(origin, {0, 0, 1}, 100.0f, grid)) ++hits;
        if (engine.physics.Raycast(Ray{origin + Vec3(0, 5, 5), {0, -1, 0}})) ++hits;
    }
    EXPECT_EQ(scope.Made(), 0u);
    // Each kind of cast can add at most 200 hits, so passing needs hits from both.
    EXPECT_GT(hits, 200);  // the casts really met boxes
}
