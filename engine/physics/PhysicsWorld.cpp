/*
 * Steps the simulation: it moves the rigid bodies, then compares trigger overlaps with those of
 * the step before and tells listeners what began and ended. A system hooked into the current World
 * feeds frame time to an accumulator, which is spent in fixed steps. Colliders and bodies are held
 * as raw pointers, so they must be unregistered or forgotten before they die. Listeners may change
 * the collider and pair lists from inside a call, so pairs are looked up again and handles tested
 * around each notification.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace oto {

namespace {

// A dynamic body stops this far short of what it runs into, so that it rests on a surface
// instead of starting the next step inside it.
constexpr float kSkin = 1e-3f;
// The share of the speed lost into a surface that is also taken from the speed along it.
constexpr float kFriction = 0.6f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Sorts the two ids so that a pair has one key whichever side comes first: 9 and 4 give (4, 9).
// The key's order therefore says nothing about which collider is the pair's a or b.
std::pair<std::uint64_t, std::uint64_t> KeyOf(const Collider* a, const Collider* b) {
    const std::uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Objects that are inactive or marked for destruction get no trigger calls.
bool Hearing(const GameObject* go) {
    return go != nullptr && go->activeInHierarchy() && !go->IsMarkedForDestroy();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: a World that outlives static destruction still unregisters its colliders.
    static auto* instance = new PhysicsWorld();
    return *instance;
}

void PhysicsWorld::Hook(World& world) {
    // The address alone is not enough, as a new World may be placed where an old one was. The
    // token is owned by the system's closure, so it expires with the old World and the new one
    // gets hooked.
    if (m_HookedWorld == &world && !m_HookAlive.expired()) return;
    auto alive = std::make_shared<int>(0);
    m_HookAlive = alive;
    m_HookedWorld = &world;
    // Time left over from an earlier World must not run steps in this one.
    m_Accumulator = 0;
    world.AddSystem(FramePhase::Physics, [this, alive] {
        (void)alive;  // held only to expire with the World's copy
        Advance(Time::deltaTime());
    });
}

// Without a current World nothing happens; the next registration tries again.
void PhysicsWorld::EnsureHooked() {
    if (World* world = World::CurrentOrNull()) Hook(*world);
}

void PhysicsWorld::Advance(float deltaTime) {
    if (!(deltaTime > 0)) return;
    // The floor keeps a zero or negative setting from making the loop below endless.
    const double step = std::max(Physics::fixedDeltaTime, 1e-4f);
    // Caps what a slow frame may add, but not below one step, so a small maximum cannot stall the
    // simulation. With the defaults, a 0.05 s frame runs two steps and keeps 0.01, while a 1 s
    // frame adds a third of a second and runs 16 steps from an empty accumulator.
    m_Accumulator += std::min(deltaTime, std::max(Physics::maximumDeltaTime, static_cast<float>(step)));
    // The tolerance lets a frame of exactly one step run exactly one step.
    while (m_Accumulator + 1e-7 >= step) {
        // Paid before the step runs: a listener may call Reset during it, and subtracting
        // afterwards would take the zeroed accumulator below zero.
        m_Accumulator -= step;
        Simulate(static_cast<float>(step));
    }
    // The tolerance may leave a tiny negative rest, which is cleared here.
    m_Accumulator = std::max(m_Accumulator, 0.0);
}

void PhysicsWorld::Simulate(float step) {
    if (!(step > 0)) return;
    // Bodies move first, so that the trigger pass sees where they ended up in this step.
    MoveBodies(step);
    UpdateTriggers();
}

void PhysicsWorld::Reset() {
    m_Accumulator = 0;
    // The pairs go without exit calls; those still overlapping count as new at the next step and
    // send enter calls again.
    m_Pairs.clear();
}

void PhysicsWorld::Register(Collider* c) {
    EnsureHooked();
    // Registering twice has no effect. The list keeps the order of registration, which queries
    // rely on for ties and for the order of their results.
    if (std::find(m_Colliders.begin(), m_Colliders.end(), c) == m_Colliders.end()) m_Colliders.push_back(c);
}

// Takes the collider out and ends its pairs with exit calls. The pairs are copied and erased
// before the first call, so a listener that causes another unregistration does not end the same
// pair twice.
void PhysicsWorld::Unregister(Collider* c) {
    std::erase(m_Colliders, c);
    std::vector<Pair> ended;
    for (const Pair& p : m_Pairs) {
        if (p.key[0] == c->GetInstanceID() || p.key[1] == c->GetInstanceID()) ended.push_back(p);
    }
    std::erase_if(m_Pairs, [c](const Pair& p) {
        return p.key[0] == c->GetInstanceID() || p.key[1] == c->GetInstanceID();
    });
    // A call may destroy either collider, so both are watched through handles and tested again
    // before they are used.
    const Handle<Collider> self(c);
    for (const Pair& p : ended) {
        const bool selfIsA = p.a.get() == c;
        Collider* other = selfIsA ? p.b.get() : p.a.get();
        if (other == nullptr || !self) continue;
        const Handle<Collider> otherHandle(other);
        // An exit goes only to a side whose enter flag is set. The other collider is told first,
        // then the one leaving.
        if (selfIsA ? p.enteredB : p.enteredA) Notify(other, c, false);
        if (self && otherHandle && (selfIsA ? p.enteredA : p.enteredB)) Notify(c, other, false);
    }
}

// The pointer goes stale as soon as m_Pairs changes, so look the pair up again after any call to a
// listener.
PhysicsWorld::Pair* PhysicsWorld::FindPair(const std::uint64_t key[2]) {
    for (Pair& p : m_Pairs) {
        if (p.key[0] == key[0] && p.key[1] == key[1]) return &p;
    }
    return nullptr;
}

// The silent form of Unregister: the same removal with no exit calls.
void PhysicsWorld::Forget(Collider* c) {
    std::erase(m_Colliders, c);
    std::erase_if(m_Pairs, [c](const Pair& p) {
        return p.key[0] == c->GetInstanceID() || p.key[1] == c->GetInstanceID();
    });
}

void PhysicsWorld::Register(Rigidbody* body) {
    EnsureHooked();
    if (std::find(m_Bodies.begin(), m_Bodies.end(), body) == m_Bodies.end()) m_Bodies.push_back(body);
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    std::erase(m_Bodies, body);
}

// ---- rigid bodies ----

void PhysicsWorld::MoveBodies(float step) {
    // Moving a body runs no game code, so the list holds still meanwhile.
    for (size_t i = 0; i < m_Bodies.size(); ++i) MoveBody(*m_Bodies[i], step);
}

void PhysicsWorld::MoveBody(Rigidbody& body, float dt) {
    const Vector3 gathered = body.TakeAcceleration();
    const Vector3 gatheredAngular = body.TakeAngularAcceleration();
    if (body.isKinematic) {
        body.velocity = Vector3(0);
        body.angularVelocity = Vector3(0);
        return;
    }
    // Semi-implicit Euler: the new velocity moves the body.
    Vector3 v = body.velocity + (gathered + (body.useGravity ? Physics::gravity : Vector3(0))) * dt;
    Vector3 w = body.angularVelocity + gatheredAngular * dt;
    // A drag of 2 over 0.02 s keeps 0.96 of the velocity. The clamp makes a very large drag stop
    // the body instead of reversing it.
    v *= std::max(0.0f, 1.0f - body.drag * dt);
    w *= std::max(0.0f, 1.0f - body.angularDrag * dt);
    const int frozen = body.constraints;
    for (int axis = 0; axis < 3; ++axis) {
        // Freezing works on world axes and comes after forces and drag, so nothing gathered this
        // step leaks into a frozen axis.
        if ((frozen & (kFreezePositionX << axis)) != 0) v[axis] = 0;
        if ((frozen & (kFreezeRotationX << axis)) != 0) w[axis] = 0;
    }
    const float spin = glm::length(w);
    // A negative maximum means no limit. The division is sound because spin is greater than a
    // maximum of at least 0.
    if (body.maxAngularVelocity >= 0 && spin > body.maxAngularVelocity) w *= body.maxAngularVelocity / spin;
    // One bad force would otherwise stay in the velocity and spoil each later step.
    if (!Finite(v) || !Finite(w)) {
        v = Vector3(0);
        w = Vector3(0);
    }

    Transform* t = body.transform();
    const Vector3 start = t->position();
    Vector3 motion = v * dt;
    // Slide shortens or bends the motion and also changes v, so the velocity is stored only
    // afterwards.
    if (body.detectCollisions && glm::dot(motion, motion) > 0) motion = Slide(body, motion, v);
    body.velocity = v;
    body.angularVelocity = w;

    Quaternion rotation = t->rotation();
    // The angle is in radians and AngleAxis takes degrees, hence the conversion. Multiplying on
    // the left turns the body about a world axis, and angle > 0 guards the division by the length
    // of w.
    const float angle = glm::length(w) * dt;
    if (angle > 0)
        rotation = math::Normalize(math::AngleAxis(angle * math::Rad2Deg, w / glm::length(w)) * rotation);
    const Vector3 end = start + motion;
    if (!Finite(end)) return;
    // A body at rest does not write its transform.
    if (end != start || angle > 0) t->SetPositionAndRotation(end, rotation);
}

Vector3 PhysicsWorld::Slide(Rigidbody& body, const Vector3& motion, Vector3& v) {
    // The body's own solid colliders, swept (without turning) against the others.
    std::vector<ConvexShape> shapes;
    Bounds swept;
    for (Collider* c : body.gameObject()->GetComponentsInChildren<Collider>()) {
        ConvexShape s;
        // Child colliders that belong to another body are left out, as are triggers and disabled
        // ones.
        if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody() != &body) continue;
        // A collider with no convex form, such as a mesh, can be an obstacle but does not stop its
        // own body.
        if (!c->ConvexWorldShape(s)) continue;
        if (shapes.empty()) {
            swept = s.WorldBounds();
        } else {
            swept.Encapsulate(s.WorldBounds());
        }
        shapes.push_back(s);
    }
    // Sliding can turn the path, so the box grows by the full length of the motion on all sides,
    // not just along it.
    swept.extents += Vector3(glm::length(motion) + kSkin);
    const int layer = body.gameObject()->layer();
    std::vector<Collider*> obstacles;
    if (!shapes.empty()) {
        for (Collider* c : m_Colliders) {
            // The layer of the body's own object decides for all its shapes, whatever layers its
            // children have.
            if (c->isTrigger || Physics::GetIgnoreLayerCollision(layer, c->gameObject()->layer())) continue;
            if (!c->WorldBounds().Intersects(swept)) continue;
            const Rigidbody* owner = c->attachedRigidbody();
            // Own colliders, and other dynamic bodies, are not obstacles.
            if (owner == &body || (owner != nullptr && !owner->isKinematic && owner->isActiveAndEnabled()))
                continue;
            obstacles.push_back(c);
        }
    }
    Vector3 moved{0};
    Vector3 remaining = motion;
    // Each pass moves up to the nearest obstacle and turns the rest of the motion along its
    // surface, so a corner takes more than one pass.
    for (int pass = 0; pass < 3 && !obstacles.empty(); ++pass) {
        const float len = glm::length(remaining);
        if (!(len > 1e-7f)) {
            remaining = Vector3(0);
            break;
        }
        const Vector3 dir = remaining / len;
        SweepHit best;
        bool found = false;
        for (const ConvexShape& s : shapes) {
            const ConvexShape here = s.Translated(moved);
            for (Collider* c : obstacles) {
                SweepHit h;
                // Back faces are not asked for, so a body can leave a mesh surface from behind.
                if (!c->Sweep(here, dir, len, false, h)) continue;
                if (h.startsInside) {
                    // Touching already (within the skin) holds the body only against moving
                    // further in; a body that starts deep inside something is let out.
                    if (glm::dot(dir, h.normal) > -1e-4f) continue;
                    h.distance = 0;
                }
                // The nearest hit over all pairs of shape and obstacle stops the whole body, since
                // its shapes move as one.
                if (!found || h.distance < best.distance) {
                    best = h;
                    found = true;
                }
            }
        }
        // The rest of the way is free and is added whole at the return.
        if (!found) break;
        const Vector3 n = best.normal;
        // Stop kSkin short of the surface along its normal, however slanted the motion.
        const float approach = std::max(-glm::dot(dir, n), 1e-3f);
        // Head-on, approach is 1 and the body stops 0.001 short. At 60 degrees from the normal
        // approach is 0.5, so it stops 0.002 short along the path, which is again 0.001 from the
        // surface.
        const float advance = std::max(0.0f, best.distance - kSkin / approach);
        moved += dir * advance;
        // With v = (3, -2, 0) on a floor with normal (0, 1, 0), vn is -2 and the part into the
        // floor goes, leaving (3, 0, 0). Friction then scales by 1 - 0.6 * 2 / 3 = 0.6, giving
        // (1.8, 0, 0). A hard landing with little sideways speed stops the slide, as the factor is
        // held at 0.
        const float vn = glm::dot(v, n);
        if (vn < 0) {
            v -= n * vn;
            const float slide = glm::length(v);
            if (slide > 0) v *= std::max(0.0f, 1.0f - kFriction * -vn / slide);
        }
        // Only the part into the surface is removed from the path; friction acts on the velocity
        // and so shows from the next step on.
        remaining = dir * (len - advance);
        const float rn = glm::dot(remaining, n);
        if (rn < 0) remaining -= n * rn;
    }
    return moved + remaining;
}

// ---- triggers ----

void PhysicsWorld::Notify(Collider* self, Collider* other, bool enter) {
    GameObject* go = self->gameObject();
    if (!Hearing(go)) return;
    // The targets are collected as handles before the first call, because a listener may add or
    // destroy components while the calls run.
    std::vector<Handle<Component>> targets;
    for (Component* c : go->GetComponents<Component>()) targets.emplace_back(c);
    // The body's object hears for its child colliders too; when it is the collider's own object it
    // is already in the list and must not hear twice.
    if (Rigidbody* body = self->attachedRigidbody(); body != nullptr && body->gameObject() != go) {
        if (Hearing(body->gameObject())) {
            for (Component* c : body->gameObject()->GetComponents<Component>()) targets.emplace_back(c);
        }
    }
    const Handle<Collider> otherHandle(other);
    for (const Handle<Component>& h : targets) {
        Component* c = h.get();
        if (c == nullptr) continue;
        auto* listener = dynamic_cast<TriggerListener*>(c);
        if (listener == nullptr) continue;
        // An earlier listener may have destroyed the other collider, and then there is nothing
        // left to report.
        if (!otherHandle) return;
        if (enter) {
            detail::Guarded(c, "OnTriggerEnter", [&] { listener->OnTriggerEnter(other); });
        } else {
            detail::Guarded(c, "OnTriggerExit", [&] { listener->OnTriggerExit(other); });
        }
    }
}

void PhysicsWorld::UpdateTriggers() {
    struct Entry {
        Collider* c;
        Bounds bounds;
        int layer;
    };
    std::vector<Entry> entries;
    bool anyTrigger = false;
    for (Collider* c : m_Colliders) anyTrigger = anyTrigger || c->isTrigger;
    // World boxes and layers are taken once per step for the pair loop. With no trigger at all the
    // list stays empty, and the pairs left from before end below.
    if (anyTrigger) {
        entries.reserve(m_Colliders.size());
        for (Collider* c : m_Colliders) entries.push_back({c, c->WorldBounds(), c->gameObject()->layer()});
    }

    std::vector<Pair> now;
    std::set<std::pair<std::uint64_t, std::uint64_t>> nowKeys;
    for (size_t i = 0; i < entries.size(); ++i) {
        Collider* a = entries[i].c;
        if (!a->isTrigger) continue;
        for (size_t j = 0; j < entries.size(); ++j) {
            Collider* b = entries[j].c;
            // Two triggers pair up once, from the earlier one.
            if (j == i || (b->isTrigger && j < i)) continue;
            // Colliders of one object do not trigger each other, nor, further down, do those
            // attached to the same body.
            if (a->gameObject() == b->gameObject()) continue;
            if (Physics::GetIgnoreLayerCollision(entries[i].layer, entries[j].layer)) continue;
            if (!entries[i].bounds.Intersects(entries[j].bounds)) continue;
            const Rigidbody* ra = a->attachedRigidbody();
            if (ra != nullptr && ra == b->attachedRigidbody()) continue;
            if (!a->Overlaps(*b)) continue;
            const auto key = KeyOf(a, b);
            // A second meeting of the same two colliders is dropped, so a pair is listed once.
            if (!nowKeys.insert(key).second) continue;
            now.push_back({a, b, {key.first, key.second}});
        }
    }

    // If the old pairs are 1-2 and 2-3 and the new ones 2-3 and 2-4, then 1-2 exits, 2-4 enters,
    // and 2-3 keeps its flags without a call.
    std::vector<Pair> exits, enters;
    for (const Pair& p : m_Pairs) {
        if (nowKeys.count({p.key[0], p.key[1]}) == 0) exits.push_back(p);
    }
    for (Pair& p : now) {
        if (const Pair* old = FindPair(p.key)) {
            p.enteredA = old->enteredA;
            p.enteredB = old->enteredB;
        } else {
            enters.push_back(p);
        }
    }
    // The new list is in place before any listener runs, so an Unregister from inside a call works
    // on current pairs. The loops below walk copies and are not disturbed by it.
    m_Pairs = std::move(now);

    // Listeners may disable or destroy colliders: every call checks that both sides still live
    // and, for an enter, that the pair was not ended meanwhile.
    for (const Pair& p : exits) {
        if (p.a && p.b && p.enteredA) Notify(p.a.get(), p.b.get(), false);
        if (p.a && p.b && p.enteredB) Notify(p.b.get(), p.a.get(), false);
    }
    for (const Pair& p : enters) {
        if (Pair* live = FindPair(p.key); live != nullptr && p.a && p.b) {
            // The flag is set before the call: if the listener disables a collider there,
            // Unregister sees that this side was told and sends it the exit. The other side, not
            // told yet, gets neither call.
            live->enteredA = true;
            Notify(p.a.get(), p.b.get(), true);
        }
        // Looked up afresh, since the first call may have ended the pair or moved the list's
        // storage.
        if (Pair* live = FindPair(p.key); live != nullptr && p.a && p.b) {
            live->enteredB = true;
            Notify(p.b.get(), p.a.get(), true);
        }
    }
}

}  // namespace oto
