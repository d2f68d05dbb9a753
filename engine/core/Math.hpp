// Math.hpp -- the engine's vector, rotation and colour types, on glm.
//
// Space is Y up, X right, Z forward (away from the viewer). Euler angles are degrees applied
// Z, then X, then Y, and read back in [0, 360).
#pragma once

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A cell coordinate on a board.
struct Vec2i {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vec2i&, const Vec2i&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Quat kIdentityQuat{1.0f, 0.0f, 0.0f, 0.0f};  // glm's constructor is (w, x, y, z)

// m * v as glm works it out, in its order of operations (the same result to the last bit),
// written out so that it inlines where it runs many times a frame.
inline Vec4 Times(const Mat4& m, const Vec4& v) {
    Vec4 r;
    for (int i = 0; i < 4; ++i) r[i] = (m[0][i] * v.x + m[1][i] * v.y) + (m[2][i] * v.z + m[3][i] * v.w);
    return r;
}

// Whether two values hold the same bits: unlike ==, -0 and 0 differ (whoever reads the value
// back can tell them apart) and a NaN equals itself. Written out per type: these run in
// per-frame setters, where a general byte comparison costs more than the comparison itself.
inline std::uint32_t BitsOf(float v) {
    std::uint32_t bits;  // memcpy, not bit_cast: the web toolchain's library may lack it
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
inline std::uint32_t BitsApart(float a, float b) { return BitsOf(a) ^ BitsOf(b); }
inline bool SameBits(float a, float b) { return BitsApart(a, b) == 0; }
inline bool SameBits(const Vec2& a, const Vec2& b) { return (BitsApart(a.x, b.x) | BitsApart(a.y, b.y)) == 0; }
inline bool SameBits(const Vec3& a, const Vec3& b) {
    return (BitsApart(a.x, b.x) | BitsApart(a.y, b.y) | BitsApart(a.z, b.z)) == 0;
}
inline bool SameBits(const Quat& a, const Quat& b) {
    return (BitsApart(a.x, b.x) | BitsApart(a.y, b.y) | BitsApart(a.z, b.z) | BitsApart(a.w, b.w)) == 0;
}

// Rotation from Euler degrees: Z first, then X, then Y.
Quat EulerToQuat(const Vec3& eulerDegrees);
// Euler degrees of a rotation, each angle in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// An angle in degrees brought into [0, 360).
float Repeat360(float degrees);
// Signed shortest difference from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace engine
