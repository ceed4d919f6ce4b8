/*
 * Gathers the pushes given to a body until a physics step collects them. Continuous modes add up
 * in two private accelerations, which the Take methods hand over and clear; instant modes change
 * the public velocities directly. Enabling and disabling keep the body's entry in the physics
 * world's list in step with the component.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace oto {

namespace {
// The common engine's smallest mass.
constexpr float kMinMass = 1e-7f;
}  // namespace

// The world's list holds raw pointers, so the body has to leave it before its memory goes, even if
// no OnDisable came first.
Rigidbody::~Rigidbody() {
    PhysicsWorld::Instance().Unregister(this);
}

bool Rigidbody::CanAct() const {
    return !isKinematic && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CanAct()) return;
    // The floor keeps a zero or negative mass from dividing by zero or turning the push around.
    // With mass 2, a Force of 10 adds 5 to the acceleration, while an Impulse of 10 adds 5 to the
    // velocity at once.
    const float m = std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            m_Acceleration += force / m;
            break;
        case ForceMode::Acceleration:
            m_Acceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CanAct()) return;
    const float m = std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            m_AngularAcceleration += torque / m;
            break;
        case ForceMode::Acceleration:
            m_AngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity += torque / m;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::Fields(FieldReader& f) {
    f("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity)("isKinematic",
                                                                                        isKinematic);
    f("detectCollisions", detectCollisions)("velocity", velocity)("angularVelocity", angularVelocity);
    f("maxAngularVelocity", maxAngularVelocity)("constraints", constraints);
}

// Reading also clears, so a second call without new forces returns zero and no force is counted
// twice.
Vector3 Rigidbody::TakeAcceleration() {
    return std::exchange(m_Acceleration, Vector3(0));
}

Vector3 Rigidbody::TakeAngularAcceleration() {
    return std::exchange(m_AngularAcceleration, Vector3(0));
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().Register(this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Instance().Unregister(this);
}

}  // namespace oto
