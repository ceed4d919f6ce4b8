#pragma once
// A rigid body: while dynamic, the physics steps move its object by its velocity (gravity,
// forces, impulses) and turn it by its angular velocity, and its colliders stop at the
// colliders of the scene (static ones and those of kinematic bodies). A kinematic body is
// moved only by its transform, keeps no velocity and ignores forces.
//
// Kept simple on purpose: no contacts between two dynamic bodies, no turning from contacts,
// the inertia taken as the mass about every axis, bounce 0 and friction 0.6 everywhere.
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"

namespace oto {

enum class ForceMode {
    Force = 0,           // mass * distance / time^2, spread over the next step
    Impulse = 1,         // mass * distance / time, at once
    VelocityChange = 2,  // distance / time, at once, whatever the mass
    Acceleration = 5,    // distance / time^2, over the next step, whatever the mass
};

// Frozen world axes of motion and turning (flags, as the common engine numbers them).
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    Vector3 velocity{0, 0, 0};         // world units per second
    Vector3 angularVelocity{0, 0, 0};  // radians per second about world axes
    float maxAngularVelocity = 7;
    int constraints = kConstraintsNone;

    ~Rigidbody() override;

    // Ignored while kinematic or on an inactive object.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;

    void Fields(FieldReader& f) override;

    // Used by the physics world: the accelerations gathered for the next step, then cleared.
    [[nodiscard]] Vector3 TakeAcceleration();
    [[nodiscard]] Vector3 TakeAngularAcceleration();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool CanAct() const;

    Vector3 m_Acceleration{0, 0, 0};
    Vector3 m_AngularAcceleration{0, 0, 0};
};

}  // namespace oto
