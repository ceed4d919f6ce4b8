/*
 * Emits, moves and ages particles on the CPU. Enabled systems are listed in Tracked, and the frame
 * hook calls UpdateAll, which runs Simulate on each with its scaled or unscaled time step.
 * Simulate first advances the particles already there, then cuts the step at cycle ends and hands
 * each piece to EmitOver, which works out when particles are born and calls EmitAt with their age
 * at the end of the step. This keeps emission even when frames are long. All random draws come
 * from the system's own generator, so their number and order decide whether a seeded run repeats.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/FrameHook.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace oto {
namespace {

constexpr float kGravity = 9.81f;
// The shortest cycle: a zero duration would never let time move on.
constexpr float kMinDuration = 1e-3f;
// EmitOver divides by the repeat interval and steps by it; at zero, a burst without a cycle limit
// would never get past its first time.
constexpr float kMinInterval = 1e-3f;

// Never deleted, so a component destroyed late in the program's exit can still take itself off the
// list.
std::vector<ParticleSystem*>& Tracked() {
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
}

detail::FrameHook& Hook() {
    static auto* hook = new detail::FrameHook(FramePhase::Tweens, [] { ParticleSystem::UpdateAll(); });
    return *hook;
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // This system first, then those of the active children.
    f(*this);
    for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) {
        // The search can return this system as well, which has already had its turn.
        if (s != this) f(*s);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

// Resuming a paused run keeps its time, delay and random state. A system paused while stopped
// falls through and starts afresh. Particles left from an earlier run are not cleared.
void ParticleSystem::PlaySelf() {
    if (m_Paused) {
        m_Paused = false;
        if (m_Playing) return;
    }
    if (m_Playing) return;
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0;
    m_DelayLeft = std::max(0.0f, main.startDelay);
    m_RateAccumulator = 0;
    m_Rng.seed(useAutoRandomSeed ? Random::Generator()() : randomSeed);
}

// Particles left after a plain stop go on moving and ageing, since Simulate gives up only on a
// pause, not on m_Playing being false.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.m_Playing = false;
        s.m_Emitting = false;
        s.m_Paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.m_Particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_Particles.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_Paused = true; });
}

// The particles start at age 0 and still count against main.maxParticles; a count of zero or less
// adds none.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitAt(0);
}

// A system paused in mid-run counts as alive, because a pause leaves m_Playing set.
bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return s.m_Playing || !s.m_Particles.empty(); };
    if (alive(*this)) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) {
        if (alive(*s)) return true;
    }
    return false;
}

float ParticleSystem::Random01() {
    // 24 bits over 2^24 - 1, as the engine's generator: both 0 and 1 can come up.
    return static_cast<float>(m_Rng() >> 8) / static_cast<float>((1u << 24) - 1u);
}

// Size is one number, so the largest axis decides: a scale of (1, -3, 2) gives 3.
float ParticleSystem::ScaleFactor() const {
    const Vector3 s = glm::abs(transform()->lossyScale());
    return std::max({s.x, s.y, s.z});
}

// Adds one particle born `age` seconds before the end of the step. A full system returns before
// any random draw, so maxParticles also affects how a seeded run unfolds.
void ParticleSystem::EmitAt(float age) {
    if (static_cast<int>(m_Particles.size()) >= std::max(0, main.maxParticles)) return;
    Vector3 position(0);
    Vector3 direction(0, 0, 1);
    if (shape.enabled) {
        const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // A uniform direction: z uniform in [-1, 1] and an angle around it.
                const float z = 2 * Random01() - 1;
                const float phi = 2 * math::PI * Random01();
                const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
                direction = {ring * std::cos(phi), ring * std::sin(phi), z};
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere)
                    direction.z = std::fabs(direction.z);
                // The cube root spreads points evenly through the volume at thickness 1; at 0 they
                // all lie on the surface. Radius 2, thickness 0.5 and a draw of 0.125 give 2 *
                // (0.5 + 0.5 * 0.5) = 1.5.
                const float r = shape.radius * (1 - thickness + thickness * std::cbrt(Random01()));
                position = direction * r;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // A point of the base disc (uniform over the area), flying out at the cone's
                // angle at the rim and straight along +Z at the centre.
                const float u = std::sqrt(1 - thickness + thickness * Random01());
                const float phi = 2 * math::PI * Random01();
                const Vector2 disc{u * std::cos(phi), u * std::sin(phi)};
                // Kept below 90 degrees, where the tangent has no finite value. At the rim disc
                // has length 1, so the direction tilts by the full angle.
                const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * math::Deg2Rad);
                position = Vector3(disc * shape.radius, 0);
                direction = glm::normalize(Vector3(disc * spread, 1));
                break;
            }
            case ParticleSystemShapeType::Box: {
                const Vector3 u{Random01(), Random01(), Random01()};
                // The box sets only the position; the direction stays +Z.
                position = (u - 0.5f) * shape.boxSize;
                break;
            }
        }
    }
    Particle p;
    // One draw for each start value, even when its range is a single number. Reordering these
    // lines would change what a given seed produces.
    const float speed = main.startSpeed.At(Random01());
    p.lifetime = main.startLifetime.At(Random01());
    p.startSize = main.startSize.At(Random01());
    p.rotation = main.startRotation.At(Random01());
    p.startColor = main.startColor.At(Random01());
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        // The w of 0 keeps the object's translation out of the velocity, while its rotation and
        // scale still apply. World particles are converted once, here, and do not follow the
        // object afterwards.
        const Matrix4 m = transform()->localToWorldMatrix();
        p.position = Vector3(m * Vector4(position, 1));
        p.velocity = Vector3(m * Vector4(direction, 0)) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // Already dead by the end of the step. The test comes after the draws, so the random sequence
    // moves on just the same.
    if (age >= p.lifetime) return;
    p.age = age;
    // Catches up in a straight line at the start velocity; gravity acts from the next step on.
    p.position += p.velocity * age;
    m_Particles.push_back(p);
}

void ParticleSystem::EmitOver(float from, float span, float after) {
    if (!(span > 0)) return;
    const float to = from + span;
    if (emission.rateOverTime > 0) {
        // The span itself (not to - from, which rounds) keeps a steady rate exact.
        const float rate = emission.rateOverTime;
        const float before = m_RateAccumulator;
        m_RateAccumulator += rate * span;
        // A hair of slack, so that a cycle's steps that add up to a float's rounding short of
        // its end still emit its last particle.
        const float whole = std::floor(m_RateAccumulator + 1e-3f);
        // The slack can round up past the true sum: 2.9995 counts as 3 and would leave -0.0005,
        // hence the floor at zero.
        m_RateAccumulator = std::max(0.0f, m_RateAccumulator - whole);
        for (int k = 0; k < static_cast<int>(whole); ++k) {
            // Finds when the running total reached the next whole number. With rate 10, 0.5
            // carried over and a span of 0.25, the total is 3 and the births fall at 0.05, 0.15
            // and 0.25, giving ages 0.2, 0.1 and 0 plus `after`.
            const float born = std::min(span, (static_cast<float>(k) + 1 - before) / rate);
            EmitAt(std::max(0.0f, span - born) + after);
        }
    }
    for (const ParticleBurst& b : emission.bursts) {
        const float interval = std::max(b.repeatInterval, kMinInterval);
        // The first repeat at or after `from`.
        int j = b.time >= from ? 0 : static_cast<int>(std::ceil((from - b.time) / interval));
        // Covers from <= at < to, so a repeat on the border of two spans fires once, in the later
        // one. With time 0, interval 0.5 and from 1.2, j starts at ceil(2.4) = 3, which is 1.5 s.
        // A cycles value of 0 or less sets no limit.
        for (;; ++j) {
            if (b.cycles > 0 && j >= b.cycles) break;
            const float at = b.time + static_cast<float>(j) * interval;
            if (at >= to) break;
            if (at < from) continue;
            // Whole counts from min to max, each as likely.
            const long lo = std::lround(std::min(b.count.min, b.count.max));
            const long hi = std::lround(std::max(b.count.min, b.count.max));
            // For 2 to 4 the draw is scaled by 3: 0.7 gives 2.1, so pick 2 and a count of 4. A
            // draw of exactly 1 would give pick 3, which the min below brings back to 2.
            const long pick = static_cast<long>(std::floor(Random01() * static_cast<float>(hi - lo + 1)));
            const int count = static_cast<int>(lo + std::min(hi - lo, pick));
            for (int i = 0; i < count; ++i) EmitAt(to - at + after);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (m_Paused || !(deltaTime > 0) || !std::isfinite(deltaTime)) return;
    const float dt = deltaTime;

    // The particles already there age and move first; the new ones start part way into the step.
    Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Gravity points down in the world, so local particles need it turned into the object's space;
    // w = 0 leaves out the translation.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && gravity != Vector3(0)) {
        gravity = Vector3(glm::inverse(transform()->localToWorldMatrix()) * Vector4(gravity, 0));
    }
    for (Particle& p : m_Particles) p.age += dt;
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : m_Particles) {
        // The velocity changes first and the position then uses the new value; swapping the two
        // lines would alter every path.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }

    if (m_Playing && m_Emitting) {
        float left = dt;
        // The delay uses up only its share of the step: 0.04 s of delay in a 0.1 s step leaves
        // 0.06 s for emission.
        if (m_DelayLeft > 0) {
            const float used = std::min(left, m_DelayLeft);
            m_DelayLeft -= used;
            left -= used;
        }
        const float duration = std::max(main.duration, kMinDuration);
        // Cycle by cycle: a long step may end one cycle and start the next.
        for (int guard = 0; left > 0 && m_Emitting && guard < 10000; ++guard) {
            // With duration 1, m_Time 0.9 and a step of 0.3, the first pass emits over 0.1 s with
            // 0.2 s still to come, and a looping system then emits over 0.2 s from time 0. The
            // guard bounds the cycles handled in one step.
            const float rest = duration - m_Time;
            const bool ends = left >= rest;
            const float part = ends ? rest : left;
            if (emission.enabled) EmitOver(m_Time, part, left - part);
            left -= part;
            m_Time += part;
            if (!ends) break;
            if (main.loop) {
                m_Time = 0;
            } else {
                m_Time = duration;
                m_Emitting = false;
            }
        }
    }
    // A run that does not loop ends here, once its emission is over and its last particle has
    // died.
    if (m_Playing && !m_Emitting && m_Particles.empty()) m_Playing = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(p.normalizedAge());
    return c;
}

// The result is a world size in both simulation spaces, as the object's scale is applied here and
// not stored in the particle.
float ParticleSystem::CurrentSize(const Particle& p) const {
    float size = p.startSize * ScaleFactor();
    if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(p.normalizedAge());
    return size;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

void ParticleSystem::Fields(FieldReader& r) {
    r("main", main)("emission", emission)("shape", shape)("colorOverLifetime", colorOverLifetime)(
        "sizeOverLifetime", sizeOverLifetime)("useAutoRandomSeed", useAutoRandomSeed)("randomSeed",
                                                                                      randomSeed);
}

void ParticleSystem::UpdateAll() {
    // Works on a copy made of handles, because the list may change while systems are stepped and a
    // system may be gone by its turn.
    std::vector<Handle<ParticleSystem>> list(Tracked().begin(), Tracked().end());
    for (const Handle<ParticleSystem>& h : list) {
        ParticleSystem* s = h.get();
        if (s == nullptr || !s->isActiveAndEnabled()) continue;
        const float dt = s->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        detail::Guarded(s, "Simulate", [&] { s->Simulate(dt); });
    }
}

void ParticleSystem::Awake() {
    if (GetComponent<ParticleSystemRenderer>() == nullptr)
        gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    // Listed at most once, as a second entry would step the system twice per frame.
    if (std::find(Tracked().begin(), Tracked().end(), this) == Tracked().end()) Tracked().push_back(this);
    Hook().Ensure();
    // Applies at each enable, not only the first. The flags are reset first because PlaySelf would
    // otherwise resume or ignore a run still marked as playing. Without playOnAwake the system
    // carries on from the state it was disabled in.
    if (main.playOnAwake) {
        m_Particles.clear();
        m_Playing = false;
        m_Paused = false;
        PlaySelf();
    }
}

// Only takes the system off the list; its particles and flags stay as they are and stand still
// until it is enabled again.
void ParticleSystem::OnDisable() {
    std::erase(Tracked(), this);
}

void ParticleSystem::OnDestroy() {
    std::erase(Tracked(), this);
}

}  // namespace oto
