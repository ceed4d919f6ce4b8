/*
 * Implements the engine's colour, rotation, scalar, vector and matrix helpers on top of GLM. The
 * rotation functions mostly widen their float input to double, work through the small helpers in
 * the unnamed namespace, and narrow the result at the end. Degenerate input such as a zero axis or
 * a zero-length quaternion is generally given a defined result instead of NaN. Clamped variants
 * limit t and then do the same sum as their unclamped partners. Everything is stateless except
 * SmoothDamp, whose velocity the caller keeps between calls.
 */
#include "engine/math/Math3D.h"

#include <algorithm>
#include <cmath>

namespace oto {

// Vector4-style equality: differences below 1e-5 in length are float noise.
bool operator==(const Color& lhs, const Color& rhs) {
    // Compares the squared length with about (1e-5) squared, which saves a square root. A
    // difference of 0.000005 in one channel gives 2.5e-11 and is equal; 0.00002 gives 4e-10 and is
    // not.
    const Vector4 d = lhs.ToVector4() - rhs.ToVector4();
    return glm::dot(d, d) < 9.99999944e-11f;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, math::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace math {
namespace {

// Rotations are worked in double so that a float quaternion survives the round trip
// through matrices and half angles without drifting.
using DQuat = glm::dquat;
using DVec3 = glm::dvec3;

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

// cos(x) below this is gimbal lock (x within about 0.006 degrees of +-90): y and z no longer
// separate, so z reads 0. Float quaternions carry ~1e-7 of noise, far below it.
constexpr double kGimbalCos = 1e-4;
// Angles this close to 0 or 360 degrees read as 0: they are float noise, not a turn.
constexpr double kAngleSnap = 1e-4;

DQuat ToD(const Quaternion& q) {
    // GLM's constructor takes w first, although the fields are often listed as x, y, z, w.
    return {q.w, q.x, q.y, q.z};
}
Quaternion ToF(const DQuat& q) {
    return {static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
            static_cast<float>(q.z)};
}

// A quaternion with practically no length has no orientation to recover, so it becomes identity
// instead of being divided by zero.
DQuat NormalizeD(const DQuat& q) {
    const double len = std::sqrt(glm::dot(q, q));
    if (len < 1e-30) {
        return {1, 0, 0, 0};
    }
    return q / len;
}

// A quaternion stores half the angle: 90 degrees about +Y gives w = y = 0.7071. The axis must
// already be unit length, or the result is not a pure rotation.
DQuat AxisAngleD(double radians, const DVec3& unitAxis) {
    const double s = std::sin(radians * 0.5);
    return {std::cos(radians * 0.5), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s};
}

float Wrap360(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and the next step lifts it to 270. A
    // value such as 720.00005 leaves 0.00005, which snaps to 0.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) {
        d += 360.0;
    }
    if (d < kAngleSnap || d > 360.0 - kAngleSnap) {
        return 0.0f;
    }
    const float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

// Any unit vector perpendicular to v (v unit): the turn axis for opposite directions.
DVec3 AnyPerpendicular(const DVec3& v) {
    // The helper axis must not be nearly parallel to v, or the cross product would vanish. With
    // |v.x| below 0.9 the cross with X has a length of at least about 0.43.
    const DVec3 other = std::abs(v.x) < 0.9 ? DVec3{1, 0, 0} : DVec3{0, 1, 0};
    return glm::normalize(glm::cross(other, v));
}

DQuat FromToD(const DVec3& from, const DVec3& to) {
    const double lf = glm::length(from);
    const double lt = glm::length(to);
    if (lf < 1e-15 || lt < 1e-15) {
        return {1, 0, 0, 0};
    }
    const DVec3 a = from / lf;
    const DVec3 b = to / lt;
    // (1 + cos, cross) points the same way as (cos half, axis * sin half), so normalising it
    // yields the half-angle quaternion without trigonometry. From +Z to +X it is (1, 0, 1, 0),
    // which normalises to 90 degrees about +Y.
    const double w = 1.0 + glm::dot(a, b);
    // For opposite directions both w and the cross product vanish and leave no axis, so a half
    // turn (w = 0) about a chosen perpendicular is used.
    if (w < 1e-10) {
        const DVec3 axis = AnyPerpendicular(a);
        return {0, axis.x, axis.y, axis.z};
    }
    const DVec3 c = glm::cross(a, b);
    return NormalizeD(DQuat{w, c.x, c.y, c.z});
}

DQuat SlerpD(DQuat a, DQuat b, double t) {
    a = NormalizeD(a);
    b = NormalizeD(b);
    double cosHalf = glm::dot(a, b);
    // q and -q are the same rotation; negating one end makes the blend take the shorter arc.
    if (cosHalf < 0) {
        b = -b;
        cosHalf = -cosHalf;
    }
    // Nearly equal ends make sin(half) almost zero, and the division below would magnify noise.
    // Over so small an arc a straight blend is just as good.
    if (cosHalf > 1.0 - 1e-12) {
        return NormalizeD(a + (b - a) * t);
    }
    const double half = std::acos(std::min(cosHalf, 1.0));
    const double s = std::sin(half);
    // The weights follow the arc at constant speed: for half = 45 degrees and t = 0.5 both are
    // sin(22.5) / sin(45) = 0.541. A t outside 0 to 1 continues along the same arc.
    return NormalizeD(a * (std::sin((1.0 - t) * half) / s) + b * (std::sin(t * half) / s));
}

}  // namespace

// ---- rotations ----

Quaternion Euler(const Vector3& degrees) {
    const DQuat qx = AxisAngleD(degrees.x * kDegToRadD, {1, 0, 0});
    const DQuat qy = AxisAngleD(degrees.y * kDegToRadD, {0, 1, 0});
    const DQuat qz = AxisAngleD(degrees.z * kDegToRadD, {0, 0, 1});
    // The rightmost factor acts first, so this order is what makes z turn before x and x before y.
    return ToF(qy * qx * qz);
}

Vector3 EulerAngles(const Quaternion& qf) {
    // The matrix entries below hold only for a unit quaternion.
    const DQuat q = NormalizeD(ToD(qf));
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // The entries of R = Ry * Rx * Rz that the angles come from (row, column):
    //   R02 = sy cx, R22 = cy cx, R12 = -sx, R10 = cx sz, R11 = cx cz,
    //   and with z = 0: R00 = cy, R20 = -sy.
    const double r00 = 1 - 2 * (y * y + z * z);
    const double r02 = 2 * (x * z + w * y);
    const double r10 = 2 * (x * y + w * z);
    const double r11 = 1 - 2 * (x * x + z * z);
    const double r12 = 2 * (y * z - w * x);
    const double r20 = 2 * (x * z - w * y);
    const double r22 = 1 - 2 * (x * x + y * y);

    // This is the magnitude of cos x, so the pitch always lands within +-90 and steeper input
    // comes back as an equivalent triple: Euler(100, 0, 0) reads as (80, 180, 180).
    const double cx = std::hypot(r02, r22);
    // atan2 rather than asin keeps the pitch accurate next to +-90.
    const double ax = std::atan2(-r12, cx);
    double ay = 0;
    double az = 0;
    // Near +-90 the four entries used here shrink to noise. At x = 90 only y - z is determined, so
    // Euler(90, 30, 10) reads as about (90, 20, 0) through the other branch.
    if (cx > kGimbalCos) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        ay = std::atan2(-r20, r00);
    }
    return {Wrap360(ax * kRadToDegD), Wrap360(ay * kRadToDegD), Wrap360(az * kRadToDegD)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const DVec3 a{axis};
    const double len = glm::length(a);
    if (len < 1e-15) {
        return Identity();
    }
    // Dividing by the length lets callers pass an axis of any nonzero length.
    return ToF(AxisAngleD(degrees * kDegToRadD, a / len));
}

void ToAngleAxis(const Quaternion& qf, float& degrees, Vector3& axis) {
    DQuat q = NormalizeD(ToD(qf));
    // Choosing the sign with w >= 0 keeps the angle within 180: 270 degrees about +Y reads as 90
    // about -Y.
    if (q.w < 0) {
        q = -q;
    }
    const DVec3 v{q.x, q.y, q.z};
    const double s = glm::length(v);
    degrees = static_cast<float>(2.0 * std::atan2(s, q.w) * kRadToDegD);
    axis = s < 1e-12 ? Vector3{1, 0, 0} : Vector3{v / s};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return ToF(FromToD(DVec3{from}, DVec3{to}));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const DVec3 fw{forward};
    const double lf = glm::length(fw);
    if (lf < 1e-12) {
        return Identity();
    }
    const DVec3 f = fw / lf;
    // In this space right = up x forward: (0,1,0) x (0,0,1) = (1,0,0).
    DVec3 r = glm::cross(DVec3{up}, f);
    const double lr = glm::length(r);
    const double lu = glm::length(DVec3{up});
    // The cross product's length is |up| times the sine of the angle to forward, so comparing
    // against lu makes the parallel test independent of up's length.
    if (lr <= 1e-6 * lu || lu < 1e-12) {
        return ToF(FromToD({0, 0, 1}, f));
    }
    r /= lr;
    // Rebuilt from two perpendicular unit vectors, so it is unit length and exactly square to
    // forward even when the given up was tilted.
    const DVec3 u = glm::cross(f, r);
    // The columns are where +X, +Y and +Z end up, which makes this the rotation matrix itself.
    return ToF(NormalizeD(glm::quat_cast(glm::dmat3(r, u, f))));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The rotation that leads from a to b; for unit quaternions the conjugate is the inverse.
    // Taking |w| below treats q and -q alike, which caps the result at 180.
    const DQuat d = glm::conjugate(NormalizeD(ToD(a))) * NormalizeD(ToD(b));
    const double s = glm::length(DVec3{d.x, d.y, d.z});
    return static_cast<float>(2.0 * std::atan2(s, std::abs(d.w)) * kRadToDegD);
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

Quaternion Normalize(const Quaternion& q) {
    return ToF(NormalizeD(ToD(q)));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return ToF(SlerpD(ToD(a), ToD(b), t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const float k = Clamp01(t);
    // Flips b onto a's side so that the straight blend takes the short way. Unlike Slerp, the
    // turning speed then varies a little along the path.
    const Quaternion target = glm::dot(a, b) < 0 ? -b : b;
    return Normalize(a * (1.0f - k) + target * k);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division by angle below from being a division by zero.
    if (angle <= 0.0f) {
        return Normalize(to);
    }
    // A negative step turns away from `to`, but no further than the opposite orientation.
    const float t = std::clamp(maxDegreesDelta / angle, (angle - 180.0f) / angle, 1.0f);
    // For orientations 90 degrees apart, a step of 30 gives t = 1/3 and a step of 200 stops at 1.
    // A step of -120 is held at (90 - 180) / 90 = -1, which ends 180 degrees from the target.
    return SlerpUnclamped(from, to, t);
}

Vector3 Forward(const Quaternion& q) {
    return q * kForward;
}
Vector3 Up(const Quaternion& q) {
    return q * kUp;
}
Vector3 Right(const Quaternion& q) {
    return q * kRight;
}

// ---- scalars ----

float Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned unchanged.
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Also works with a above b: a = 10, b = 0, value = 2.5 gives 0.75.
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // floor rounds towards minus infinity, so negative input wraps upward: -90 with length 360
    // gives -90 + 360 = 270.
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // A tiny negative t rounds up to exactly `length`; it belongs at 0.
    return r >= length ? 0.0f : r;
}

float PingPong(float t, float length) {
    // One full cycle is twice the length, up and back down. For t = 7 and length 5, r is 7 and the
    // result is 5 - 2 = 3.
    const float r = Repeat(t, length * 2.0f);
    return length - std::abs(r - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
    // -20. Exactly 180 stays positive.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta never passes this test, so it moves current away from target without
    // limit.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at the target's equivalent nearest to current, so the result may leave 0 to 360: from
    // 350 towards 30 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Returns before anything is divided by deltaTime, and leaves currentVelocity untouched.
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    // A smoothTime of 0.5 gives omega = 4; with deltaTime = 0.25, x is 1 and decay is 1 / 2.715 =
    // 0.368, close to exp(-1).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, accurate stand-in for exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed limit works by shortening the distance the spring sees. With maxSpeed = 10 and
    // smoothTime = 0.5, going from 0 to 100 aims only at goal = 5 in this step. The default
    // infinite speed leaves the distance as it is.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    // This and the two results below are the exact solution of a critically damped spring over the
    // step, with decay in place of the exponential.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.0f) == (output > target)) {
        // Reached when the output lies beyond the target in the direction of travel. The velocity
        // then works out as 0, so the next step starts from rest.
        output = target;
        currentVelocity = (output - target) / deltaTime;
    }
    return output;
}

bool Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the values, about 0.001 near 1000. The tiny floor lets two zeros
    // compare equal, since the comparison is strict.
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// ---- vectors ----

float Angle(const Vector3& from, const Vector3& to) {
    const DVec3 a{from};
    const DVec3 b{to};
    if (glm::dot(a, a) * glm::dot(b, b) < 1e-30) {
        return 0.0f;
    }
    // atan2 keeps small angles and angles near 180 exact where acos of a dot would not.
    return static_cast<float>(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDegD);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // Only the sign of the projection matters, so axis need not be unit length. From forward to
    // right about up the cross product is +Y, giving +90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 diff = target - current;
    const float dist = glm::length(diff);
    // The zero test matters for a negative step between coinciding points, which would otherwise
    // divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) {
        return target;
    }
    return current + diff / dist * maxDistanceDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float n2 = glm::dot(planeNormal, planeNormal);
    if (n2 < std::numeric_limits<float>::min()) {
        return v;
    }
    // Dividing by the squared length allows a normal of any length: (1, 2, 3) against (0, 2, 0)
    // gives (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / n2);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float m = std::max(0.0f, maxLength);
    const float len2 = glm::dot(v, v);
    // Comparing squares avoids the root for short vectors, and a zero vector always returns here,
    // so the division below never sees zero.
    if (len2 <= m * m) {
        return v;
    }
    return v / std::sqrt(len2) * m;
}

Vector3 SafeNormalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : kZero;
}

// ---- matrices ----

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Normalised first, so a quaternion that has drifted from unit length adds no scaling of its
    // own.
    const glm::mat3 r = glm::mat3_cast(Normalize(rotation));
    Matrix4 m(1.0f);
    // Scaling the rotation's columns equals multiplying by the scale matrix on the right, so scale
    // acts along the object's own axes before it is turned.
    m[0] = Vector4(r[0] * scale.x, 0.0f);
    m[1] = Vector4(r[1] * scale.y, 0.0f);
    m[2] = Vector4(r[2] * scale.z, 0.0f);
    m[3] = Vector4(position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point) {
    const Vector4 p = m * Vector4(point, 1.0f);
    // A point at infinity (w = 0) keeps its direction rather than turning into inf/NaN.
    return p.w != 0.0f ? Vector3(p) / p.w : Vector3(p);
}

Vector3 MultiplyPoint3x4(const Matrix4& m, const Vector3& point) {
    return Vector3(m[0]) * point.x + Vector3(m[1]) * point.y + Vector3(m[2]) * point.z + Vector3(m[3]);
}

Vector3 MultiplyVector(const Matrix4& m, const Vector3& vector) {
    // The upper 3x3 part still carries scale, so a unit direction may come back with another
    // length.
    return glm::mat3(m) * vector;
}

}  // namespace math
}  // namespace oto
