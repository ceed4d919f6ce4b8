#include "engine/math/Math3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace oto {
namespace {

using namespace math;

testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    if (glm::length(actual - expected) <= tol && std::isfinite(actual.x) && std::isfinite(actual.y) &&
        std::isfinite(actual.z)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, whichever of q and -q represents it.
testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDegrees = 1e-3f) {
    const float angle = Angle(a, b);
    if (angle <= tolDegrees) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

std::string Str(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// ---- Euler angles: what each turn does to the three axes ----

struct EulerCase {
    Vector3 euler;
    Vector3 right, up, forward;
};

TEST(Math3D, EulerTurnsTheAxesAsTheGameExpects) {
    const float h = std::sqrt(0.5f);  // sin 45
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // Yaw right: forward swings to +X.
        {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{0, -90, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        // Positive pitch looks down; the top of the head tips forward.
        {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{-90, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        // Positive roll tips right up and up to the left.
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        // Combined turns: Z first, then X, then Y.
        {{30, 45, 0}, {h, 0, -h}, {0.5f * h, 0.8660254f, 0.5f * h}, {0.8660254f * h, -0.5f, 0.8660254f * h}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{45, 0, 90}, {0, h, h}, {-1, 0, 0}, {0, -h, h}},
        {{30, 60, 90}, {0.4330127f, 0.8660254f, 0.25f}, {-0.5f, 0, 0.8660254f}, {0.75f, -0.5f, 0.4330127f}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE("Euler" + Str(c.euler));
        const Quaternion q = Euler(c.euler);
        EXPECT_TRUE(Near(Right(q), c.right));
        EXPECT_TRUE(Near(Up(q), c.up));
        EXPECT_TRUE(Near(Forward(q), c.forward));
        // The matrix form agrees with the quaternion.
        EXPECT_TRUE(Near(MultiplyVector(TRS(kZero, q, kOne), kForward), c.forward));
    }
}

TEST(Math3D, AngleAxisTurnsInTheSameSenseAsEuler) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, kUp), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(90, kRight), Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(90, kForward), Euler(0, 0, 90)));
    // The axis need not be unit length; a zero axis is no turn at all.
    EXPECT_TRUE(SameRotation(AngleAxis(30, {0, 5, 0}), Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(30, kZero), Identity()));

    float degrees = 0;
    Vector3 axis;
    ToAngleAxis(AngleAxis(-70, kUp), degrees, axis);
    EXPECT_NEAR(degrees, 70, 1e-4);
    EXPECT_TRUE(Near(axis, kDown));
}

struct ReadBackCase {
    Vector3 in;
    Vector3 out;
};

TEST(Math3D, EulerAnglesReadBackInZeroTo360) {
    const std::vector<ReadBackCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},
        // Float noise around zero reads as zero, never as 359.99.
        {{-1e-5f, -1e-5f, -1e-5f}, {0, 0, 0}},
        // Past the vertical the same rotation reads with x folded back and y, z turned half way.
        {{120, 0, 0}, {60, 180, 180}},
        // Gimbal lock: z reads 0 and y carries the whole yaw (y - z looking down, y + z looking up).
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
        {{90, 123, 77}, {90, 46, 0}},
        {{-90, 200, -33}, {270, 167, 0}},
        {{90, 0, 0}, {90, 0, 0}},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE("Euler" + Str(c.in));
        const Vector3 e = EulerAngles(Euler(c.in));
        EXPECT_TRUE(Near(e, c.out, 1e-3f)) << Str(e);
    }
    // Looking straight down or up, however the rotation was built (float products carry more
    // noise than Euler itself), still reads with z = 0.
    const std::vector<std::pair<Quaternion, Vector3>> poles = {
        {AngleAxis(30, kUp) * AngleAxis(90, kRight) * AngleAxis(40, kForward), {90, 350, 0}},
        {AngleAxis(-20, kUp) * AngleAxis(-90, kRight) * AngleAxis(75, kForward), {270, 55, 0}},
        {LookRotation(kDown, kRight), {90, 90, 0}},
        {LookRotation(kUp, kLeft), {270, 90, 0}},
        // A pole rotation with a little drift in it, as long chains of float products give.
        {Normalize(Euler(90, 30, 40) * Quaternion(1, 2e-7f, -3e-7f, 1e-7f)), {90, 350, 0}},
    };
    for (const auto& [q, expected] : poles) {
        const Vector3 e = EulerAngles(q);
        EXPECT_TRUE(Near(e, expected, 1e-3f)) << Str(e);
        EXPECT_EQ(e.z, 0.0f) << Str(e);
    }
    // The identity and its negative are the same rotation.
    EXPECT_EQ(EulerAngles(Quaternion(-1, 0, 0, 0)), kZero);
    EXPECT_EQ(EulerAngles(Identity()), kZero);
}

TEST(Math3D, EulerAnglesInvertsEulerOverAGrid) {
    // The grid crosses the poles exactly and just beside them, where the readback switches branch.
    std::vector<float> xs;
    for (int x = -180; x <= 180; x += 10) {
        xs.push_back(static_cast<float>(x));
    }
    for (float x : {89.9f, 89.99f, 89.999f, 90.001f, -89.99f, -90.001f, 269.999f}) {
        xs.push_back(x);
    }
    int checked = 0;
    for (float x : xs) {
        for (int y = -180; y <= 360; y += 30) {
            for (int z = -180; z <= 360; z += 30) {
                const Vector3 in{x, static_cast<float>(y), static_cast<float>(z)};
                const Quaternion q = Euler(in);
                const Vector3 e = EulerAngles(q);
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(e[i], 0.0f) << Str(in);
                    ASSERT_LT(e[i], 360.0f) << Str(in);
                }
                ASSERT_TRUE(SameRotation(Euler(e), q, 0.01f)) << Str(in) << " read " << Str(e);
                if (std::fmod(std::abs(x), 180.0f) == 90.0f) {
                    ASSERT_EQ(e.z, 0.0f) << Str(in) << " at the pole";
                }
                // Away from the poles, with x in the readable range, the angles come back as given.
                if (std::abs(x) < 89.0f) {
                    for (int i = 0; i < 3; ++i) {
                        ASSERT_NEAR(DeltaAngle(in[i], e[i]), 0, 1e-3) << Str(in);
                        // A whole turn reads as a clean 0: no 359.9999, no 1e-5, no -0.
                        if (std::fmod(in[i], 360.0f) == 0.0f) {
                            ASSERT_EQ(e[i], 0.0f) << Str(in) << " read " << Str(e);
                            ASSERT_FALSE(std::signbit(e[i])) << Str(in);
                        }
                    }
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// ---- FromToRotation and LookRotation ----

TEST(Math3D, FromToRotationTakesTheShortestArc) {
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{0, 0, 1}, {1, 0, 0}},    {{1, 2, 3}, {-3, 0.5f, 2}},  {{0, 1, 0}, {0, 3, 0}},
        {{0, 1, 0}, {0, -1, 0}},   {{1, 0, 0}, {-2, 0, 0}},     {{0, 0, 1}, {0, 0, -1}},
        {{1, 1, 1}, {-1, -1, -1}}, {{0, 1, 0}, {1e-4f, -1, 0}}, {{0, 0, 1}, {0, 1e-6f, 1}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(Str(from) + " -> " + Str(to));
        const Quaternion q = FromToRotation(from, to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * glm::normalize(from), glm::normalize(to)));
        // Shortest arc: the turn is exactly the angle between the directions.
        EXPECT_NEAR(Angle(Identity(), q), Angle(from, to), 1e-3f);
    }
    EXPECT_TRUE(SameRotation(FromToRotation(kZero, kUp), Identity()));
    EXPECT_TRUE(SameRotation(FromToRotation(kUp, kZero), Identity()));
}

struct LookCase {
    Vector3 forward, up;
    Vector3 expectUp;
};

TEST(Math3D, LookRotationPointsForwardAndKeepsUp) {
    const float h = std::sqrt(0.5f);
    const std::vector<LookCase> cases = {
        {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {{0, 0, -5}, {0, 1, 0}, {0, 1, 0}},
        // Looking down at 45 degrees, up leans forward.
        {{0, -1, 1}, {0, 1, 0}, {0, h, h}},
        // An up that is not square to forward is squared off.
        {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
        const Quaternion q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(Forward(q), glm::normalize(c.forward)));
        EXPECT_TRUE(Near(Up(q), c.expectUp));
    }
    EXPECT_TRUE(Near(EulerAngles(LookRotation({1, 0, 1})), {0, 45, 0}, 1e-3f));
    EXPECT_TRUE(Near(EulerAngles(LookRotation({0, 0, 1}, {1, 0, 0})), {0, 0, 270}, 1e-3f));
    // The camera rig on the start screen looks along -Z.
    EXPECT_TRUE(Near(EulerAngles(LookRotation(kBack)), {0, 180, 0}, 1e-3f));

    // Degenerate input never yields NaN: a zero forward is identity, an up along forward still
    // points forward.
    EXPECT_TRUE(SameRotation(LookRotation(kZero), Identity()));
    for (const Vector3& f : {kUp, kDown, Vector3{0, 2, 0}}) {
        const Quaternion q = LookRotation(f, kUp);
        EXPECT_TRUE(Near(Forward(q), glm::normalize(f))) << Str(f);
        EXPECT_NEAR(glm::dot(Up(q), Forward(q)), 0.0f, 1e-5f);
    }
    EXPECT_TRUE(Near(Forward(LookRotation(kRight, kZero)), kRight));
}

// ---- comparing and blending rotations ----

TEST(Math3D, AngleSlerpAndRotateTowardsTakeTheShortWay) {
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20, 1e-3);
    EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 180, 0)), 180, 1e-3);
    EXPECT_NEAR(Angle(Euler(30, 0, 0), -Euler(30, 0, 0)), 0, 1e-4);
    // Small angles stay accurate (an acos of the dot product would read 0 here).
    EXPECT_NEAR(Angle(Identity(), Euler(0, 0.01f, 0)), 0.01f, 1e-4);

    EXPECT_TRUE(SameRotation(Slerp(Identity(), Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f), Identity()));
    EXPECT_TRUE(SameRotation(Slerp(Identity(), -Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(Identity(), Euler(0, 90, 0), 2.0f), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(Identity(), Euler(0, 90, 0), 2.0f), Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Lerp(Identity(), -Euler(0, 90, 0), 1.0f), Euler(0, 90, 0)));

    const Quaternion target = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(RotateTowards(Identity(), target, 30), target), 60, 1e-3);
    EXPECT_TRUE(SameRotation(RotateTowards(Identity(), target, 500), target));
    EXPECT_NEAR(Angle(RotateTowards(Identity(), target, -30), target), 120, 1e-3);
    EXPECT_NEAR(Angle(RotateTowards(Identity(), target, -500), target), 180, 1e-3);
    EXPECT_TRUE(SameRotation(RotateTowards(target, target, 5), target));
}

TEST(Math3D, VectorAnglesAreSignedLikeAngleAxis) {
    EXPECT_NEAR(Angle(kForward, kRight), 90, 1e-4);
    EXPECT_NEAR(Angle(kForward, Vector3{0, 1e-4f, 1}), 1e-4f * Rad2Deg, 1e-5);
    EXPECT_NEAR(Angle(kForward, kBack), 180, 1e-4);
    EXPECT_EQ(Angle(kZero, kUp), 0.0f);
    for (float deg : {40.0f, -40.0f, 170.0f}) {
        EXPECT_NEAR(SignedAngle(kForward, AngleAxis(deg, kUp) * kForward, kUp), deg, 1e-3) << deg;
    }
}

// ---- matrices ----

struct PointCase {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
    Vector3 point;
    Vector3 expected;
};

TEST(Math3D, TrsScalesThenRotatesThenMoves) {
    const std::vector<PointCase> cases = {
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {3, 2, 3}},
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {1, 2, 1}},
        {{10, 0, 0}, {0, 0, 90}, {1, 2, 3}, {1, 1, 1}, {8, 1, 3}},
        {{0, -1, 0}, {90, 0, 0}, {1, 1, 4}, {0, 1, 1}, {0, -5, 1}},
        {{5, 5, 5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {5, 5, 5}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(Str(c.point) + " through TRS at " + Str(c.pos));
        const Matrix4 m = TRS(c.pos, Euler(c.euler), c.scale);
        EXPECT_TRUE(Near(MultiplyPoint(m, c.point), c.expected));
        EXPECT_TRUE(Near(MultiplyPoint3x4(m, c.point), c.expected));
        // Directions ignore the move.
        EXPECT_TRUE(Near(MultiplyVector(m, c.point), c.expected - c.pos));
        // And the inverse brings the point home.
        EXPECT_TRUE(Near(MultiplyPoint(glm::inverse(m), c.expected), c.point, 1e-4f));
    }

    Matrix4 projective(1.0f);
    projective[3][3] = 2.0f;
    EXPECT_TRUE(Near(MultiplyPoint(projective, {2, 4, 6}), {1, 2, 3}));
    EXPECT_TRUE(Near(MultiplyPoint3x4(projective, {2, 4, 6}), {2, 4, 6}));
    Matrix4 atInfinity(1.0f);
    atInfinity[3][3] = 0.0f;
    EXPECT_TRUE(Near(MultiplyPoint(atInfinity, {2, 4, 6}), {2, 4, 6}));
}

// ---- scalar helpers ----

TEST(Math3D, AngleAndRangeHelpers) {
    struct Case {
        float a, b, expected;
    };
    for (const Case& c : std::vector<Case>{{0, 270, -90},
                                           {10, 350, -20},
                                           {350, 10, 20},
                                           {0, 180, 180},
                                           {180, 0, 180},
                                           {0, 540, 180},
                                           {720, 1, 1},
                                           {0, -1e-7f, 0}}) {
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4) << c.a << " -> " << c.b;
    }
    EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Repeat(-10, 360), 350);
    EXPECT_EQ(Repeat(-1e-7f, 360), 0.0f);  // rounds to 360 before wrapping
    EXPECT_EQ(Repeat(720, 360), 0.0f);
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(PingPong(5, 2), 1);

    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 50), 10);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 20), 10);
    EXPECT_FLOAT_EQ(MoveTowards(5, 0, 2), 3);
    EXPECT_TRUE(Near(MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 3), {0, 0, 3}));
    EXPECT_TRUE(Near(MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 30), {0, 0, 10}));

    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 3), 8);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 9), 0);
    EXPECT_FLOAT_EQ(Clamp01(-3), 0);
    EXPECT_FLOAT_EQ(Clamp(7, 1, 5), 5);

    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-3f));

    EXPECT_TRUE(Near(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(Near(ClampMagnitude({0, 3, 4}, 1), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(Near(ClampMagnitude({0, 3, 4}, 10), {0, 3, 4}));
    EXPECT_EQ(SafeNormalize(Vector3{0, 1e-7f, 0}), kZero);
}

TEST(Math3D, SmoothDampSettlesWithoutOvershoot) {
    float value = 0;
    float velocity = 0;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) {
        value = SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-3);
    EXPECT_NEAR(velocity, 0, 1e-2);

    // A paused frame changes nothing and never divides by zero.
    velocity = 4;
    EXPECT_EQ(SmoothDamp(3, 10, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 4.0f);
    EXPECT_EQ(SmoothDamp(10, 10, velocity, 0.3f, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 4.0f);

    // Rushing in fast, or on a long frame, it stops on the target instead of passing it.
    velocity = 200;
    EXPECT_EQ(SmoothDamp(0, 10, velocity, 0.3f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A speed limit slows the approach.
    float limited = 0;
    velocity = 0;
    for (int frame = 0; frame < 60; ++frame) {
        limited = SmoothDamp(limited, 10, velocity, 0.3f, 1.0f / 60.0f, 2.0f);
    }
    EXPECT_LT(limited, 2.5f);
    EXPECT_GT(limited, 1.0f);
}

// ---- colours ----

TEST(Math3D, ColorBlendsAndComparesThroughFloatNoise) {
    EXPECT_EQ(Color{}, Color::white);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 7), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2), (Color{2, 0, 0, 2}));
    EXPECT_EQ((Color{0.3f, 0.3f, 0.3f, 1}), (Color{0.3f + 1e-7f, 0.3f, 0.3f, 1}));
    EXPECT_FALSE((Color{0.3f, 0.3f, 0.3f, 1}) == (Color{0.31f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::red * Color::yellow, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace oto
