#pragma once
// The colliders and rigid bodies that take part in the physics, and the fixed-step loop.
//
// The loop runs in the World's physics phase at the start of each frame: the frame's game
// time (at most Physics::maximumDeltaTime of it) is added to an accumulator, and one step of
// Physics::fixedDeltaTime (0.02 s) is taken for each whole step in it, so a 60 Hz frame runs
// one step most frames and none in every sixth. A step moves the dynamic bodies, then finds
// the trigger pairs and sends the exits and enters (see TriggerListener).
//
// The first collider or rigid body that is enabled hooks the loop into the current World
// (once per World); Hook does it explicitly. Queries (Physics::Raycast...) need no hook: they
// read the colliders' transforms as they are at the moment of the call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math3D.h"

namespace oto {

class Collider;
class Rigidbody;
class World;

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    // Runs the fixed-step loop in `world`'s physics phase (again only after that World is gone).
    void Hook(World& world);
    // Takes the frame's game time into the accumulator and runs the whole steps it holds.
    void Advance(float deltaTime);
    // One step of `step` seconds, now.
    void Simulate(float step);
    // Drops the accumulated time and the trigger pairs without sending anything (a new launch).
    void Reset();

    // Enabled colliders in the order they were enabled.
    [[nodiscard]] const std::vector<Collider*>& colliders() const { return m_Colliders; }
    [[nodiscard]] const std::vector<Rigidbody*>& rigidbodies() const { return m_Bodies; }
    // Pairs that overlap now, as of the last step; for tests and the debug tools.
    [[nodiscard]] int triggerPairCount() const { return static_cast<int>(m_Pairs.size()); }

    // Used by the components.
    void Register(Collider* c);
    // Ends the collider's trigger pairs, sending their exits.
    void Unregister(Collider* c);
    // Drops a collider that goes away without being disabled, sending nothing.
    void Forget(Collider* c);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

private:
    struct Pair {
        Handle<Collider> a, b;
        std::uint64_t key[2];  // the two instance ids, smaller first
        // Whether each side has heard the enter: only a side that heard it hears the exit.
        bool enteredA = false;
        bool enteredB = false;
    };
    Pair* FindPair(const std::uint64_t key[2]);

    void EnsureHooked();
    void MoveBodies(float step);
    void MoveBody(Rigidbody& body, float step);
    // The part of `motion` the body can make before the scene's colliders stop it; takes the
    // velocity into the surfaces it meets out of `velocity` (with friction).
    Vector3 Slide(Rigidbody& body, const Vector3& motion, Vector3& velocity);
    void UpdateTriggers();
    // Calls the listeners of `self`'s side of a pair with `other`.
    static void Notify(Collider* self, Collider* other, bool enter);

    std::vector<Collider*> m_Colliders;
    std::vector<Rigidbody*> m_Bodies;
    std::vector<Pair> m_Pairs;
    double m_Accumulator = 0;
    World* m_HookedWorld = nullptr;
    std::weak_ptr<int> m_HookAlive;  // expires with the World's copy of the loop
};

}  // namespace oto
