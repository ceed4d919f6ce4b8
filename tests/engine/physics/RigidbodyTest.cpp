// Rigid bodies: gravity, forces and impulses, turning, kinematic bodies, the fixed step and
// stopping on the scene's colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace oto::physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody* MakeBody(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<Rigidbody>();
    }
};

// Semi-implicit Euler from rest: after n steps v = g n dt and y = y0 + g dt^2 n (n + 1) / 2,
// which is the exact fall g t^2 / 2 plus g dt t / 2.
TEST_F(RigidbodyTest, FallsUnderGravityAsTheStepsSay) {
    Physics::gravity = {0, -10.8f, 0};
    Rigidbody* body = MakeBody("Lump", {1, 100, 2});
    const float dt = 0.02f;
    for (int n = 1; n <= 100; ++n) {
        Physics::Simulate(dt);
        if (n % 25 != 0) continue;
        const float t = static_cast<float>(n) * dt;
        EXPECT_NEAR(body->velocity.y, -10.8f * t, 1e-3f) << n;
        EXPECT_NEAR(body->position().y, 100 - 10.8f * dt * dt * static_cast<float>(n * (n + 1)) / 2, 2e-3f)
            << n;
        EXPECT_NEAR(body->position().y, 100 - 10.8f * t * t / 2, 10.8f * dt * t / 2 + 2e-3f) << n;
    }
    EXPECT_FLOAT_EQ(body->position().x, 1);
    EXPECT_FLOAT_EQ(body->position().z, 2);
}

TEST_F(RigidbodyTest, KinematicBodiesAndBodiesWithoutGravityStay) {
    Rigidbody* kinematic = MakeBody("Kinematic", {0, 10, 0});
    kinematic->isKinematic = true;
    kinematic->AddForce({0, 50, 0}, ForceMode::Impulse);
    Rigidbody* floating = MakeBody("Floating", {0, 20, 0});
    floating->useGravity = false;
    for (int i = 0; i < 50; ++i) Physics::Simulate(0.02f);
    EXPECT_EQ(kinematic->position(), Vector3(0, 10, 0));
    EXPECT_EQ(kinematic->velocity, Vector3(0));
    EXPECT_EQ(floating->position(), Vector3(0, 20, 0));
    // A kinematic body is moved by its transform, and keeps no velocity for when it turns dynamic.
    kinematic->velocity = {5, 5, 5};
    kinematic->transform()->SetLocalPosition({0, -100, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(kinematic->position(), Vector3(0, -100, 0));
    kinematic->isKinematic = false;
    kinematic->useGravity = false;
    Physics::Simulate(0.02f);
    EXPECT_EQ(kinematic->position(), Vector3(0, -100, 0));
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 before;  // right after the call
        Vector3 after;   // after one step of 0.02 s
    } cases[] = {
        {ForceMode::Impulse, 2, {0, 1.5f, 3}, {0, 1.5f, 3}},
        {ForceMode::VelocityChange, 2, {0, 3, 6}, {0, 3, 6}},
        {ForceMode::Force, 2, {0, 0, 0}, {0, 0.03f, 0.06f}},
        {ForceMode::Acceleration, 2, {0, 0, 0}, {0, 0.06f, 0.12f}},
    };
    for (const Case& c : cases) {
        Rigidbody* body = MakeBody("Drop", {0, 0, 0});
        body->useGravity = false;
        body->mass = c.mass;
        body->AddForce({0, 3, 6}, c.mode);
        EXPECT_NEAR(glm::length(body->velocity - c.before), 0, 1e-6f) << static_cast<int>(c.mode);
        Physics::Simulate(0.02f);
        EXPECT_NEAR(glm::length(body->velocity - c.after), 0, 1e-6f) << static_cast<int>(c.mode);
        EXPECT_NEAR(glm::length(body->position() - c.after * 0.02f), 0, 1e-6f) << static_cast<int>(c.mode);
        // Forces last one step only.
        Physics::Simulate(0.02f);
        EXPECT_NEAR(glm::length(body->velocity - c.after), 0, 1e-6f) << static_cast<int>(c.mode);
        body->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBodyAndIsCapped) {
    Rigidbody* spinner = MakeBody("Spinner", {0, 0, 0});
    spinner->useGravity = false;
    spinner->angularDrag = 0;
    spinner->angularVelocity = {0, math::PI, 0};  // half a turn per second about +Y
    for (int i = 0; i < 25; ++i) Physics::Simulate(0.02f);
    const Vector3 forward = spinner->transform()->forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);  // +90 degrees about +Y turns +Z into +X
    EXPECT_NEAR(forward.z, 0, 1e-4f);

    Rigidbody* fast = MakeBody("Fast", {0, 0, 0});
    fast->angularVelocity = {-10, 9, 3};
    Physics::Simulate(0.02f);
    EXPECT_NEAR(glm::length(fast->angularVelocity), 7, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(fast->angularVelocity), glm::normalize(Vector3(-10, 9, 3))), 0.9999f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody* body = MakeBody("Body", {0, 0, 0});
    body->constraints = kFreezePositionY | kFreezeRotation;
    body->velocity = {1, 0, 0};
    body->angularVelocity = {1, 1, 1};
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-5f);
    EXPECT_EQ(body->position().y, 0);
    EXPECT_EQ(body->transform()->rotation(), math::Identity());
}

// 60 Hz frames feed 0.02 s steps: 5 steps in 6 frames; a long frame feeds at most 1/3 s.
TEST_F(RigidbodyTest, TheWorldRunsFixedStepsFromTheFrameTime) {
    struct Case {
        float frame;
        int frames;
        float timeScale;
        int steps;
    } cases[] = {
        {1.0f / 60, 6, 1, 5}, {1.0f / 60, 60, 1, 50}, {0.02f, 7, 1, 7},     {0.05f, 2, 1, 5},
        {1.0f, 1, 1, 16},     {0.02f, 10, 0, 0},      {0.02f, 10, 0.5f, 5},
    };
    for (const Case& c : cases) {
        PhysicsWorld::Instance().Reset();
        Time::SetTimeScale(c.timeScale);
        Rigidbody* body = MakeBody("Counter", {0, 0, 0});
        body->useGravity = false;
        body->AddForce({1, 0, 0}, ForceMode::Acceleration);  // consumed by the first step only
        Physics::gravity = {0, -1, 0};
        body->useGravity = true;
        for (int i = 0; i < c.frames; ++i) world.Step(c.frame);
        EXPECT_NEAR(-body->velocity.y / 0.02f, static_cast<float>(c.steps), 1e-3f)
            << c.frame << " x " << c.frames;
        body->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, DynamicBodiesLandOnStaticCollidersAndTheirTriggersDoNot) {
    auto* floor = Make<BoxCollider>("Floor", {0, -0.5f, 0});
    floor->size = {20, 1, 20};  // top at y = 0
    auto* ramp = Make<MeshCollider>("Ground", {20, -2, 0});
    ramp->sharedMesh = QuadMesh();
    ramp->transform()->SetRotation(math::Euler(90, 0, 0));  // the quad's -Z face turned to face up
    ramp->transform()->SetLocalScale({4, 4, 1});

    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, 10));  // the turned quad faces up

    Rigidbody* ball = MakeBody("Ball", {0, 3, 0});
    ball->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
    Rigidbody* cube = MakeBody("Cube", {20, 1, 0});
    cube->gameObject()->AddComponent<BoxCollider>();
    Rigidbody* ghost = MakeBody("Ghost", {3, 3, 0});
    ghost->gameObject()->AddComponent<SphereCollider>()->isTrigger = true;

    for (int i = 0; i < 150; ++i) Physics::Simulate(0.02f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
    EXPECT_GT(ball->position().y, 0.5f);
    EXPECT_NEAR(ball->velocity.y, 0, 0.25f);
    EXPECT_NEAR(cube->position().y, -1.5f, 0.01f);
    EXPECT_GT(cube->position().y, -1.5f);
    EXPECT_LT(ghost->position().y, -20);

    // A body set moving along the floor slows down by friction and stops.
    ball->velocity = {2, 0, 0};
    for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
    EXPECT_NEAR(glm::length(ball->velocity), 0, 0.25f);
    EXPECT_LT(ball->position().x, 1.0f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, FlungBodiesLeaveTheSurfaceTheyStartOn) {
    // A drop sitting on the wall (overlapping it a little) is flung off by an impulse.
    auto* wall = Make<BoxCollider>("Wall", {0, 0, 0});
    wall->size = {10, 10, 1};
    Rigidbody* drop = MakeBody("Drop", {0, 0, 0.55f});
    drop->gameObject()->AddComponent<SphereCollider>()->radius = 0.1f;
    drop->isKinematic = true;
    Physics::Simulate(0.02f);
    drop->isKinematic = false;
    drop->AddForce({0, 4, 20}, ForceMode::Impulse);
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
    EXPECT_GT(drop->position().z, 3.5f);
}

}  // namespace
}  // namespace oto::physics_test
