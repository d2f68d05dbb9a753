// BoxProjectorTest.cpp -- the framing's projection of boxes lands every corner on the bits the
// camera's own WorldToScreenPoint gives, for cameras the quick path takes and ones it leaves to
// the point-by-point path, and its one-axis centres are the rectangle's.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/presentation/BoxProjector.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The rectangle of every corner as the camera places it, one point at a time.
engine::Rect CameraBounds(const engine::Camera& camera, const std::vector<UprightBox>& boxes) {
    Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const UprightBox& b : boxes)
        for (float dx : {-b.halfX, b.halfX})
            for (float dz : {-b.halfZ, b.halfZ})
                for (float y : {b.y0, b.y1}) {
                    const Vec3 s = camera.WorldToScreenPoint({b.centre.x + dx, y, b.centre.z + dz});
                    lo = glm::min(lo, Vec2(s));
                    hi = glm::max(hi, Vec2(s));
                }
    return lo.x > hi.x ? engine::Rect{} : engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct CameraCase {
    const char* name;
    Vec3 position, euler;
    float fieldOfView;
    int width, height;
};

const CameraCase kCameras[] = {
    {"steep look down, as the framing stands it", {0.3f, 11.0f, -6.5f}, {62.0f, 0.0f, 0.0f}, 60.0f, 1080, 1920},
    {"turned and rolled", {-2.0f, 7.5f, -9.0f}, {48.0f, 17.0f, 9.0f}, 45.0f, 720, 1600},
    {"landscape, far and narrow", {1.0f, 80.0f, -60.0f}, {53.0f, -4.0f, 0.0f}, 20.0f, 1600, 900},
    {"a corner at the camera's own depth", {0.0f, 0.1f, -0.7f}, {0.0f, 0.0f, 0.0f}, 60.0f, 1080, 1920},
    {"no screen", {0.0f, 10.0f, -6.0f}, {60.0f, 0.0f, 0.0f}, 60.0f, 0, 0},
};

TEST(BoxProjector, CornersLandWhereTheCameraPutsThemAndCentresAreTheRectanglesOwn) {
    const std::vector<UprightBox> board = {
        {{-1.6f, 0.0f, -0.8f}, 0.7f, 0.7f, 0.0f, 0.2f},     {{0.0f, 0.0f, 0.8f}, 0.7f, 0.7f, 0.0f, 0.2f},
        {{1.6f, 0.0f, -0.8f}, 0.66f, 0.66f, 0.0f, 3.1f},    {{0.0f, 0.0f, -3.9f}, 0.55f, 0.55f, -0.12f, 0.0f},
        {{-0.7f, 0.3f, 0.0f}, 0.0f, 0.25f, 0.0f, 0.0f},     // a flat sliver: corners that coincide
    };
    const std::vector<std::vector<UprightBox>> lists = {board, {board[1]}, {}};
    for (const CameraCase& c : kCameras) {
        engine::Engine engine;
        engine.screen = {c.width, c.height, 0.0f};
        engine.scenes.Register(0, [](engine::Scene& s) { s.CreateObject("camera").AddComponent<engine::Camera>(); });
        engine.scenes.LoadSceneNow(0);
        engine::Camera& camera = *engine::Camera::main(engine);
        camera.fieldOfView = c.fieldOfView;
        camera.transform().SetPosition(c.position);
        camera.transform().SetEulerAngles(c.euler);
        const BoxProjector projector(camera, engine.screen);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + ", list " + std::to_string(i));
            const engine::Rect want = CameraBounds(camera, lists[i]);
            const engine::Rect got = projector.Bounds(lists[i]);
            // Bit for bit: the framing's search must take the same turns as the camera would.
            EXPECT_EQ(got, want);
            for (int axis : {0, 1}) EXPECT_EQ(projector.Centre(lists[i], axis), want.center()[axis]) << "axis " << axis;
        }
    }
}

// Numbers the quick path does not take go point by point, with the same answers.
TEST(BoxProjector, BoxesBeyondTheQuickPathsRangeGoPointByPoint) {
    engine::Engine engine;
    engine.scenes.Register(0, [](engine::Scene& s) { s.CreateObject("camera").AddComponent<engine::Camera>(); });
    engine.scenes.LoadSceneNow(0);
    engine::Camera& camera = *engine::Camera::main(engine);
    camera.transform().SetPosition({0.0f, 10.0f, -6.0f});
    camera.transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    const BoxProjector projector(camera, engine.screen);
    const float huge = 1e30f;
    const std::vector<UprightBox> boxes = {{{0.0f, 0.0f, 0.0f}, 0.7f, 0.7f, 0.0f, 0.2f}, {{huge, 0.0f, 1.0f}, 0.5f, 0.5f, 0.0f, 1.0f}};
    const engine::Rect want = CameraBounds(camera, boxes);
    EXPECT_EQ(projector.Bounds(boxes), want);
    EXPECT_EQ(projector.Centre(boxes, 1), want.center().y);
}

}  // namespace
}  // namespace game
