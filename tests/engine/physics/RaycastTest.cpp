// RaycastTest.cpp -- nearest hits, distance limits, masks, inactive objects and boxes placed
// by rotated and scaled transform chains.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"

using namespace engine;

namespace {

// `pos` is local to `parent`, or a world position when there is none. The default size of 1
// reaches 0.5 each way, so a box at z = 5 has its front face at 4.5. The collider is returned so
// that callers can go on to turn, scale or switch off what they placed.
BoxCollider& AddBox(Scene& s, const char* name, Vec3 pos, Vec3 size = Vec3(1.0f), int layer = Layers::Default,
                    Transform* parent = nullptr) {
    GameObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    o.SetLayer(layer);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// Boxes in lanes so that each ray meets only the boxes its case is about. Rays along +Z run
// in lanes x = 0, 5, 10, 15, -5, -10; the rotated-parent boxes sit around x = -14 and the
// sheared one at z = 50.
void BuildWorld(Scene& s) {
    // "near" spans z 4.5..5.5 and x -0.5..0.5; "far" is 2 wide and spans z 9..11 and x -1..1. A
    // ray at x = 0.6 therefore passes the first and meets the second.
    AddBox(s, "near", {0, 0, 5});
    AddBox(s, "far", {0, 0, 10}, Vec3(2.0f));
    AddBox(s, "grid", {5, 0, 5}, Vec3(1.0f), Layers::Grid);

    // Stands in front of "behind off": if the inactive box still counted, the ray would stop at
    // 4.5 instead of 7.5.
    AddBox(s, "off", {10, 0, 5}).gameObject().SetActive(false);
    AddBox(s, "behind off", {10, 0, 8});
    GameObject& offParent = s.CreateObject("off parent");
    AddBox(s, "under off parent", {10, 0, 6}, Vec3(1.0f), Layers::Default, &offParent.transform());
    // Switched off only after the child has its collider, so the child has to drop out through its
    // parent while its own object was never deactivated.
    offParent.SetActive(false);

    // Only the component is off here; the object itself stays active.
    AddBox(s, "disabled", {15, 0, 5}).SetEnabled(false);

    // Turned 45 degrees about Y: the ray meets the corner, sqrt(2) in front of the centre.
    AddBox(s, "rotated", {-5, 0, 5}, {2, 1, 2}).transform().SetLocalEulerAngles({0, 45, 0});

    // Stretched 4x along Z with an off-centre box: spans z 4..8.
    BoxCollider& scaled = AddBox(s, "scaled", {-10, 0, 5});
    // The scale acts on the centre offset as well as the size: the centre lands at 5 + 0.25 * 4 =
    // 6 and the half length is 0.5 * 4 = 2, which gives 4..8.
    scaled.transform().SetLocalScale({1, 1, 4});
    scaled.center = {0, 0, 0.25f};

    // Parent turned 90 about Y (its +Z is world +X) and stretched 3x along its own Z.
    // The child then spans x -15.5..-12.5, y -0.5..0.5, z -0.5..0.5.
    GameObject& parent = s.CreateObject("turned parent");
    // The child's local z of 2 becomes 2 * 3 = 6 along the parent's axis, which points to world
    // +X, so its centre is at x = -20 + 6 = -14 and its half length 0.5 * 3 = 1.5.
    parent.transform().SetLocalPosition({-20, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({1, 1, 3});
    AddBox(s, "child", {0, 0, 2}, Vec3(1.0f), Layers::Default, &parent.transform());

    // A parent stretched 3x along X with a child turned 45 about Z shears the child's square
    // into a rhombus with corners (+-2.121, 0) and (0, +-0.707) around (40, 0, 0).
    GameObject& wide = s.CreateObject("wide parent");
    // The turned unit square has half diagonals of 0.7071, and the parent then stretches only x:
    // 0.7071 * 3 = 2.121. No rotation and scale of a box alone describe that shape, so a cast that
    // splits the chain into the two would miss the slanted edges.
    wide.transform().SetLocalPosition({40, 0, 0});
    wide.transform().SetLocalScale({3, 1, 1});
    AddBox(s, "sheared", {0, 0, 0}, Vec3(1.0f), Layers::Default, &wide.transform())
        .transform()
        .SetLocalEulerAngles({0, 0, 45});
}

// GoogleTest builds a new fixture for each test, so every test gets its own engine and world and
// may move, destroy or unload things without upsetting the others.
class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder has to be registered under its index before that index can be loaded.
        engine.scenes.Register(0, BuildWorld);
        engine.scenes.LoadSceneNow(0);
        engine.Tick(engine.FixedStep());
    }
    Engine engine;
};

struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    // Measured in world units, whatever the length of `direction`; a face exactly at this distance
    // still counts.
    float maxDistance;
    LayerMask mask;
    const char* hit;  // null: no hit
    // Not looked at when `hit` is null.
    float distance;
};

const float kInf = Physics::kInfinity;
const LayerMask kAll = LayerMask::Everything();

}  // namespace

TEST_F(RaycastTest, Table) {
    // Some distances worked out: from z = 5, inside "near", that box is skipped and the front of
    // "far" at 9 is 4 away; from z = 20 looking back, its rear face at 11 is 9 away. The ray at x
    // = -13 meets the child only if the parent's stretch counts, as an unstretched box would end
    // at -13.5. At x = 41.06066 the ray is halfway from the rhombus's centre to its corner, so the
    // edge there is at half of 0.7071, or 0.353553, and 5 - 0.353553 remains.
    const RayCase cases[] = {
        {"nearer of two boxes", {0, 0, 0}, {0, 0, 1}, kInf, kAll, "near", 4.5f},
        {"from behind, the other one is nearer", {0, 0, 20}, {0, 0, -1}, kInf, kAll, "far", 9.0f},
        {"direction need not be unit length", {0, 0, 0}, {0, 0, 10}, kInf, kAll, "near", 4.5f},
        {"starting inside a box skips it", {0, 0, 5}, {0, 0, 1}, kInf, kAll, "far", 4.0f},
        {"starting on a face hits at zero", {0, 0, 4.5f}, {0, 0, 1}, kInf, kAll, "near", 0.0f},
        {"pointing away", {0, 0, 12}, {0, 0, 1}, kInf, kAll, nullptr, 0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, kAll, nullptr, 0},
        {"max distance short of the face", {0, 0, 0}, {0, 0, 1}, 4.4f, kAll, nullptr, 0},
        {"max distance reaching the face", {0, 0, 0}, {0, 0, 1}, 4.5f, kAll, "near", 4.5f},
        {"passing beside", {0.6f, 0, 0}, {0, 0, 1}, kInf, kAll, "far", 9.0f},
        {"mask without the layer", {5, 0, 0}, {0, 0, 1}, kInf, LayerMask::GetMask("Default"), nullptr, 0},
        {"mask with the layer", {5, 0, 0}, {0, 0, 1}, kInf, LayerMask::GetMask("Default", "Grid"), "grid", 4.5f},
        {"mask skips nearer boxes", {0, 0, 0}, {0, 0, 1}, kInf, LayerMask::GetMask("Grid"), nullptr, 0},
        {"empty mask", {5, 0, 0}, {0, 0, 1}, kInf, LayerMask::Nothing(), nullptr, 0},
        {"inactive object and child of one are ignored", {10, 0, 0}, {0, 0, 1}, kInf, kAll, "behind off", 7.5f},
        {"disabled collider is ignored", {15, 0, 0}, {0, 0, 1}, kInf, kAll, nullptr, 0},
        {"rotated box corner", {-5, 0, 0}, {0, 0, 1}, kInf, kAll, "rotated", 5.0f - 1.41421356f},
        {"rotated box, past the corner's reach", {-5 + 1.45f, 0, 0}, {0, 0, 1}, kInf, kAll, nullptr, 0},
        {"scaled box with offset centre", {-10, 0, 0}, {0, 0, 1}, kInf, kAll, "scaled", 4.0f},
        {"child along the parent's stretched axis", {-20, 0, 0}, {1, 0, 0}, kInf, kAll, "child", 4.5f},
        {"child across, inside the stretch only", {-13, 0, -5}, {0, 0, 1}, kInf, kAll, "child", 4.5f},
        {"child across, above its top", {-14, 0.6f, -5}, {0, 0, 1}, kInf, kAll, nullptr, 0},
        {"sheared box, down onto a slanted edge", {41.06066f, 5, 0}, {0, -1, 0}, kInf, kAll, "sheared",
         5.0f - 0.353553f},
        {"sheared box, outside the rhombus", {42.2f, 5, 0}, {0, -1, 0}, kInf, kAll, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = engine.physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        if (!c.hit) {
            // GoogleTest evaluates the streamed text only when the check fails, which here means
            // there is a hit, so reading `hit` in it is valid.
            EXPECT_FALSE(hit.has_value()) << "hit " << hit->collider->gameObject().name();
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        // The tolerance leaves room for float rounding in the rotated and scaled chains.
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // Normalized because a row may give a direction of length 10. The zero direction, which
        // would turn into NaN here, expects no hit and has already left through the continue.
        const Vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::distance(hit->point, expected), 0.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, RayOverloadMatchesOriginAndDirection) {
    const auto hit = engine.physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f, LayerMask::Everything());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
}

// Follows one collider through the registry: present but inactive, then active, then destroyed.
// Both the count and a cast are checked each time, as either could be right while the other is
// stale.
TEST_F(RaycastTest, ColliderJoinsWhenActivatedAndLeavesWhenDestroyed) {
    Scene& s = engine.scene();
    GameObject& later = s.CreateObject("later");
    // Deactivated before the collider is added, so the collider is not registered on arrival; x =
    // 30 is a lane no other box stands in.
    later.SetActive(false);
    later.transform().SetLocalPosition({30, 0, 5});
    later.AddComponent<BoxCollider>();
    const std::size_t before = engine.physics.ColliderCount();
    EXPECT_FALSE(engine.physics.Raycast({30, 0, 0}, {0, 0, 1}).has_value());

    later.SetActive(true);
    // No Tick lies between activation and this check, so joining has to take effect at once.
    EXPECT_EQ(engine.physics.ColliderCount(), before + 1);
    EXPECT_TRUE(engine.physics.Raycast({30, 0, 0}, {0, 0, 1}).has_value());

    // Destroys the object right away, so `later` is a dangling reference from here on and must not
    // be used again.
    s.DestroyImmediate(later);
    EXPECT_EQ(engine.physics.ColliderCount(), before);
    EXPECT_FALSE(engine.physics.Raycast({30, 0, 0}, {0, 0, 1}).has_value());
}

TEST_F(RaycastTest, BoxFollowsItsTransformBetweenCasts) {
    GameObject& near = *engine.scene().Find("near");
    // The cast follows without a Tick, so a box position cached at the last step would still give
    // 4.5. The face is now at 2 - 0.5 = 1.5.
    near.transform().SetLocalPosition({0, 0, 2});
    auto hit = engine.physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5f);

    // The ray runs straight through that point and has to carry on to "far" behind it. A zero
    // scale has no inverse, so a cast that divides by it must not let the result pass for a hit.
    near.transform().SetLocalScale({0, 0, 0});  // squashed to a point: nothing to hit
    hit = engine.physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "far");
}

TEST_F(RaycastTest, SceneUnloadEmptiesTheRegistry) {
    // Makes sure there was something to remove; otherwise the zero below would prove nothing.
    EXPECT_GT(engine.physics.ColliderCount(), 0u);
    engine.scenes.Unload();
    // The physics object outlives the scene, so a collider still registered after the unload would
    // be left pointing at a destroyed object.
    EXPECT_EQ(engine.physics.ColliderCount(), 0u);
}
