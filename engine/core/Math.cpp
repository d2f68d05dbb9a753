// Math.cpp -- Euler conversions in the engine's Z-X-Y order.
#include "engine/core/Math.hpp"

#include <cmath>

namespace engine {

namespace {
Quat AxisAngle(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}  // namespace

Quat EulerToQuat(const Vec3& e) {
    // Applied to a vector right to left: Z, then X, then Y.
    return AxisAngle(e.y, {0, 1, 0}) * AxisAngle(e.x, {1, 0, 0}) * AxisAngle(e.z, {0, 0, 1});
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
    return r;
}

float DeltaAngle(float from, float to) {
    float d = Repeat360(to - from);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Vec3 QuatToEuler(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row]. For R = Ry * Rx * Rz, row 1 col 2 is -sin(x).
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Repeat360(glm::degrees(x)), Repeat360(glm::degrees(y)), Repeat360(glm::degrees(z))};
}

}  // namespace engine
