#pragma once
// Math over GLM in the engine's conventions: left-handed space, +X right, +Y up,
// +Z forward, angles in degrees. Euler angles apply Z first, then X, then Y
// (rotation = Ry * Rx * Rz on column vectors) and read back in [0, 360).
// The matrices are GLM's ordinary ones: +90 about +Y turns +Z into +X.
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace oto {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    [[nodiscard]] Vector4 ToVector4() const { return {r, g, b, a}; }
    static Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    // Clamps t to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // Colours that differ only by float noise (a fade that ends on its target) compare equal.
    friend bool operator==(const Color& lhs, const Color& rhs);
    friend Color operator+(const Color& lhs, const Color& rhs) {
        return {lhs.r + rhs.r, lhs.g + rhs.g, lhs.b + rhs.b, lhs.a + rhs.a};
    }
    friend Color operator-(const Color& lhs, const Color& rhs) {
        return {lhs.r - rhs.r, lhs.g - rhs.g, lhs.b - rhs.b, lhs.a - rhs.a};
    }
    friend Color operator*(const Color& lhs, const Color& rhs) {
        return {lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a};
    }
    friend Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
    friend Color operator*(float k, const Color& c) { return c * k; }
    friend Color operator/(const Color& c, float k) { return {c.r / k, c.g / k, c.b / k, c.a / k}; }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};

namespace math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The axes of this space, by name.
inline constexpr Vector3 kZero{0, 0, 0};
inline constexpr Vector3 kOne{1, 1, 1};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kLeft{-1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kDown{0, -1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kBack{0, 0, -1};

// ---- rotations ----

inline Quaternion Identity() {
    return {1, 0, 0, 0};
}

// Rotation = Ry * Rx * Rz: Z is applied first, then X, then Y. Degrees.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}

// The inverse of Euler, each angle in [0, 360). x reads in [0, 90] or [270, 360);
// at gimbal lock (x = +-90) z reads 0 and the whole yaw goes to y.
Vector3 EulerAngles(const Quaternion& q);

// A zero axis gives identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees in [0, 180] and unit axis; identity reads as 0 about +X.
void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis);

// The shortest rotation taking from's direction onto to's; a zero vector gives identity.
// Opposite vectors turn 180 degrees about cross(+X, from) (cross(+Y, from) when from lies near
// the X axis): up -> down rolls about Z, forward -> back yaws about Y.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// +Z along forward, +Y as close to up as forward allows. A zero forward gives identity; an up
// parallel to forward gives the shortest turn from +Z onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

// The angle between two orientations in degrees, [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
Quaternion Normalize(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);

// Shortest path; Slerp/Lerp clamp t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Turns from toward to by at most maxDegreesDelta without overshooting; a negative step turns
// away, stopping at the opposite orientation.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

Vector3 Forward(const Quaternion& q);
Vector3 Up(const Quaternion& q);
Vector3 Right(const Quaternion& q);

// ---- scalars ----

float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
// t wrapped into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
// The shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// A critically damped spring toward target. deltaTime <= 0 leaves everything as it is.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
// Equal up to float noise relative to the larger magnitude.
bool Approximately(float a, float b);
float Sign(float f);  // 1 for zero and positive, -1 for negative

// ---- vectors ----

// Unsigned angle between two directions in degrees; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
// Signed by the turn's sense about axis: positive is clockwise looking down axis toward the origin
// (the same sense as AngleAxis).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Unit length, or zero for a vector too short to have a direction.
Vector3 SafeNormalize(const Vector3& v);

// ---- matrices ----

// Translation * Rotation * Scale: scale first, then rotate, then move.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// A full projective transform: divides by w.
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point);
// Affine only (ignores the bottom row); cheaper for TRS matrices.
Vector3 MultiplyPoint3x4(const Matrix4& m, const Vector3& point);
// Ignores translation.
Vector3 MultiplyVector(const Matrix4& m, const Vector3& vector);

}  // namespace math
}  // namespace oto
