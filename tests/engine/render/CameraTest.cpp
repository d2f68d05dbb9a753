// CameraTest.cpp -- world/screen conversion of the perspective camera: known screen points,
// round trips through a tilted board camera, and rays that hit what is drawn under a pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

// Checks the camera's conversions against screen points worked out by hand, and then against each
// other: world to pixel, pixel to ray, and ray back to the board plane y = 0. Screen points have x
// to the right and y up from the bottom left corner of a 1080 by 1920 screen, with z as the depth
// along the camera's forward axis. The fixture loads a scene with one camera and steps a frame
// before it asks for the main camera; tests then move that camera or change the screen size.
void ExpectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes.Register(0, [](Scene& s) { s.CreateObject("camera").AddComponent<Camera>(); });
        engine.scenes.LoadSceneNow(0);
        engine.Tick(engine.FixedStep());
        camera = Camera::main(engine);
        // A fatal failure in SetUp keeps the test body from running, so tests can use the pointer
        // without checking it.
        ASSERT_NE(camera, nullptr);
    }
    // Above the board and behind it, pitched down, as a phone puzzle's camera sits.
    void TiltLikeBoardCamera() {
        camera->transform().SetLocalPosition({0.5f, 12, -7});
        camera->transform().SetLocalEulerAngles({58, 0, 0});
    }
    Engine engine;
    Camera* camera = nullptr;
};

// Where a ray meets the plane y = height.
Vec3 OnPlane(const Ray& r, float height) {
    // Solves origin.y + t * direction.y = height. From y 12 with direction.y -0.8, the plane y = 0
    // is at t = 15. The ray must not run level, or this divides by zero.
    const float t = (height - r.origin.y) / r.direction.y;
    return r.GetPoint(t);
}

}  // namespace

TEST_F(CameraTest, KnownScreenPointsOfAnUntiltedCamera) {
    const float d = 10.0f;
    // About 5.77 at depth 10, and side is about 3.25. Doubling offset and depth together keeps the
    // pixel, which the last case relies on.
    const float up = std::tan(glm::radians(30.0f)) * d;  // half of the 60 degree vertical view
    const float side = up * 1080.0f / 1920.0f;
    struct Case {
        const char* what;
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {"on the axis: centre", {0, 0, d}, {540, 960, d}},
        {"top edge", {0, up, d}, {540, 1920, d}},
        {"bottom edge: y is 0 at the bottom", {0, -up, d}, {540, 0, d}},
        {"right edge: +X is right", {side, 0, d}, {1080, 960, d}},
        {"bottom left corner", {-side, -up, d}, {0, 0, d}},
        {"farther keeps the pixel, grows z", {side * 2, up * 2, d * 2}, {1080, 1920, d * 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    }
}

TEST_F(CameraTest, ScreenSizeSetsTheAspect) {
    engine.screen.width = 1920;
    engine.screen.height = 1080;
    // The vertical angle stays at 60 degrees when the screen turns, so the top edge is still at
    // 5.77 and the right edge moves out to about 10.26.
    const float up = std::tan(glm::radians(30.0f)) * 10.0f;
    ExpectNear(camera->WorldToScreenPoint({up * 1920.0f / 1080.0f, up, 10}), {1920, 1080, 10}, 1e-2f);
}

TEST_F(CameraTest, CentreRayLooksForwardFromTheNearPlane) {
    TiltLikeBoardCamera();
    const Ray r = camera->ScreenPointToRay({540, 960});
    const Transform& t = camera->transform();
    ExpectNear(r.direction, t.forward(), 1e-5f);
    // Rays start on the near plane, not at the camera, so nothing in front of that plane can be
    // hit.
    ExpectNear(r.origin, t.position() + t.forward() * camera->nearClipPlane, 1e-4f);
    // A corner is where a direction left unnormalised would be longest.
    EXPECT_NEAR(glm::length(camera->ScreenPointToRay({0, 1920}).direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, BoardPointsRoundTripThroughTheScreen) {
    TiltLikeBoardCamera();
    const Transform& t = camera->transform();
    const Vec3 points[] = {{0, 0, 0}, {-2, 0, 3}, {2.5f, 0, -1.5f}, {1, 0, 6}, {-3, 0, -3}, {0.5f, 0, 1.25f}};
    for (const Vec3& p : points) {
        SCOPED_TRACE(testing::Message() << "world " << p.x << "," << p.y << "," << p.z);
        const Vec3 s = camera->WorldToScreenPoint(p);
        EXPECT_GT(s.x, 0.0f);  // on screen, so the case means something
        EXPECT_LT(s.x, 1080.0f);
        EXPECT_GT(s.y, 0.0f);
        EXPECT_LT(s.y, 1920.0f);
        // Depth is measured along forward and is not the straight distance to the point;
        // ScreenToWorldPoint needs this same z to get back.
        EXPECT_NEAR(s.z, glm::dot(p - t.position(), t.forward()), 1e-3f);
        ExpectNear(OnPlane(camera->ScreenPointToRay({s.x, s.y}), 0.0f), p, 2e-3f);
        ExpectNear(camera->ScreenToWorldPoint(s), p, 2e-3f);
    }
    // Farther up the board is higher on the screen.
    EXPECT_GT(camera->WorldToScreenPoint({0, 0, 5}).y, camera->WorldToScreenPoint({0, 0, -2}).y);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheBoard) {
    TiltLikeBoardCamera();
    // The camera looks 58 degrees down and sees 30 either way, so even the top edge points 28
    // degrees below level and each pixel here meets the board.
    const Vec2 pixels[] = {{540, 960}, {10, 10}, {1070, 1900}, {200, 1500}, {900, 300}};
    for (const Vec2& px : pixels) {
        const Vec3 back = camera->WorldToScreenPoint(OnPlane(camera->ScreenPointToRay(px), 0.0f));
        EXPECT_NEAR(back.x, px.x, 0.05f);
        EXPECT_NEAR(back.y, px.y, 0.05f);
    }
}

TEST_F(CameraTest, CameraUnderAScaledTurnedParentUsesItsWorldPlacement) {
    GameObject& rig = engine.scene().CreateObject("rig");
    rig.transform().SetLocalPosition({0, 12, 0});
    rig.transform().SetLocalEulerAngles({0, 180, 0});
    rig.transform().SetLocalScale({2, 2, 2});
    camera->transform().SetParent(&rig.transform(), false);
    // The parent's scale makes local z 3 into 6, and its half turn makes that -6.
    camera->transform().SetLocalPosition({0, 0, 3});  // world (0, 12, -6), looking along -Z
    camera->transform().SetLocalEulerAngles({60, 0, 0});
    const Vec3 p{1, 0, -10};
    const Vec3 s = camera->WorldToScreenPoint(p);
    ExpectNear(OnPlane(camera->ScreenPointToRay({s.x, s.y}), 0.0f), p, 2e-3f);
    EXPECT_LT(s.x, 540.0f);  // looking along -Z, world +X is to the left
}

TEST_F(CameraTest, RayThroughABoxOnScreenHitsIt) {
    TiltLikeBoardCamera();
    GameObject& box = engine.scene().CreateObject("cell");
    box.transform().SetLocalPosition({1.5f, 0, 2});
    box.SetLayer(Layers::Grid);
    // The box is 0.2 high around y = 0, which puts its top face at 0.1, the height aimed at below.
    box.AddComponent<BoxCollider>().size = {1, 0.2f, 1};
    const Vec3 s = camera->WorldToScreenPoint({1.5f, 0.1f, 2});  // the middle of its top face
    const auto hit = engine.physics.Raycast(camera->ScreenPointToRay({s.x, s.y}), 100.0f, LayerMask::GetMask("Grid"));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), &box);
    ExpectNear(hit->point, {1.5f, 0.1f, 2}, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsClearedWhenItDies) {
    engine.scene().DestroyImmediate(camera->gameObject());
    // The lookup must give null here, not a pointer to the destroyed camera.
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(CameraTest, OnlyACameraTaggedMainBecomesMain) {
    GameObject& other = engine.scene().CreateObject("ui camera");
    // Inactive while the camera is added, so isMain is already false by the time the component
    // becomes active.
    other.SetActive(false);
    other.AddComponent<Camera>().isMain = false;
    other.SetActive(true);
    EXPECT_EQ(Camera::main(engine), camera);
}
