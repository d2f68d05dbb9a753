// Camera.hpp -- a perspective camera; the main one converts between world and screen.
//
// Screen points are pixels with the origin at the bottom left; z of a screen point is the
// depth in world units along the camera's forward axis. The camera looks along its +Z.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool isMain = true;  // registers as the engine's main camera on Awake

    void Awake() override;
    void OnDestroy() override;

    // The engine's main camera, or null.
    static Camera* main(const Engine& engine);

    float aspect() const;
    Mat4 ViewMatrix() const;
    // Maps view space (+Z forward) to GL clip space.
    Mat4 ProjectionMatrix() const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace engine
