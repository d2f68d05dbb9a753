// Camera.cpp -- left-handed perspective math for world/screen conversion.
#include "engine/render/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// Converts between world space and screen pixels, and maintains the engine's main camera pointer.
// WorldToScreenPoint goes through the view and projection matrices; the way back,
// ScreenPointToRay, works from the field of view instead of inverting them, and ScreenToWorldPoint
// builds on that ray.
void Camera::Awake() {
    if (isMain) engine().mainCamera = this;
}

void Camera::OnDestroy() {
    // Another camera may have taken the pointer since, and it must survive this one's end.
    if (engine().mainCamera == this) engine().mainCamera = nullptr;
}

Camera* Camera::main(const Engine& engine) { return engine.mainCamera; }

float Camera::aspect() const {
    const Screen& s = engine().screen;
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // World to camera: inverse of the camera's rotation and position, scale ignored.
    const Mat4 r = glm::mat4_cast(glm::inverse(transform().rotation()));
    // The translation applies first, so a point is made relative to the camera before it is
    // turned.
    return glm::translate(r, -transform().position());
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const Screen& s = engine().screen;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const float nx = clip.x / w, ny = clip.y / w;
    // On an 800 by 600 screen, nx 0.5 and ny 0 give pixel (600, 300). z is view depth, the form
    // ScreenToWorldPoint expects.
    return {(nx * 0.5f + 0.5f) * static_cast<float>(s.width), (ny * 0.5f + 0.5f) * static_cast<float>(s.height), view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Ray r = ScreenPointToRay({screen.x, screen.y});
    // r.direction is not along forward; scale so the point lies at view depth screen.z.
    const float along = glm::dot(r.direction, transform().forward());
    const Vec3 camPos = transform().position();
    return camPos + r.direction * (screen.z / (along != 0.0f ? along : 1e-6f));
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Screen& s = engine().screen;
    const float nx = screen.x / static_cast<float>(s.width) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(s.height) * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 dirView{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
    const Vec3 dir = glm::normalize(transform().rotation() * dirView);
    const Vec3 camPos = transform().position();
    const float along = glm::dot(dir, transform().forward());
    // Dividing by along puts the origin on the near plane: with a near distance of 0.3 and along
    // 0.5, it lies 0.6 out.
    return Ray{camPos + dir * (nearClipPlane / along), dir};
}

}  // namespace engine
