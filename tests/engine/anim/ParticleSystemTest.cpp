// Particle systems without a window: how many particles there are over time, how long they
// live, where they start, stopping and clearing (with children), and repeatability by seed.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RegisterRenderComponents.h"

namespace oto {
namespace {

// Drives particle systems through fixed 0.1 s world steps and checks their counts, ages, positions
// and colours after known spans of time. Most tests get a quiet system from Make, set its modules,
// start it with Play or fill it directly with Emit, and then advance the fixture's world with Run.
// The checkpoints are chosen from the rates, lifetimes and cycle lengths, so a change to the step
// or to Make's defaults shifts the expected numbers. Random draws are pinned by seeding the
// engine's generator or the system itself.
constexpr float kStep = 0.1f;

// Each test gets a new fixture and so a new world, but the clock and the random generator are
// static and have to be put back by hand in SetUp.
class ParticleSystemTest : public testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Random::InitState(1234);
    }

    // A system that does not start by itself and emits nothing unless told to.
    ParticleSystem* Make(const std::string& name = "Sparks", Transform* parent = nullptr) {
        // The object is switched off before the component is added and on again only after the
        // fields are set. Otherwise the system could wake with its default playOnAwake and start
        // before the test has configured it.
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        // Ten seconds outlasts the runs of the tests that keep this value, so their counts are
        // totals emitted, with no deaths to subtract.
        ps->main.startLifetime = 10;
        ps->emission.rateOverTime = 0;
        go->SetActive(true);
        return ps;
    }
    // Rounds to the nearest whole step, because a float quotient such as 0.3 / 0.1 may land just
    // under 3 and truncation would drop a step. Spans should be multiples of kStep; 0.25 s cannot
    // be run exactly.
    void Run(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }

    World world;
};

TEST_F(ParticleSystemTest, BurstsAndRatesEmitTheirCountsOverTime) {
    struct Case {
        const char* label;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool loop;
        float duration;
        std::vector<std::pair<float, int>> countAt;  // after that many seconds
    };
    ParticleBurst once;
    once.count = 30;
    // Fires at 0.5, 0.7 and 0.9 s, four particles each time. The checks at 0.4, 0.6, 0.8 and 1.0 s
    // fall between the firings and see 0, 4, 8 and 12; the one at 2 s shows that no fourth cycle
    // follows.
    ParticleBurst thrice;
    thrice.time = 0.5f;
    thrice.count = 4;
    thrice.cycles = 3;
    thrice.repeatInterval = 0.2f;
    // Expected counts are running totals. Ten per second over a one-second cycle gives 10, and
    // still 10 at 3 s; the looping burst fires at 0, 1 and 2 s, hence 30, 60 and 90.
    const Case cases[] = {
        {"a burst at the start", 0, {once}, false, 1, {{0.1f, 30}, {3, 30}}},
        {"a burst that repeats",
         0,
         {thrice},
         false,
         2,
         {{0.4f, 0}, {0.6f, 4}, {0.8f, 8}, {1.0f, 12}, {2, 12}}},
        {"a steady rate", 10, {}, false, 5, {{0.1f, 1}, {1, 10}, {2.5f, 25}}},
        {"a rate that stops with the cycle", 10, {}, false, 1, {{1, 10}, {3, 10}}},
        {"a looping burst", 0, {once}, true, 1, {{0.5f, 30}, {1.5f, 60}, {2.5f, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ParticleSystem* ps = Make();
        ps->emission.rateOverTime = c.rate;
        ps->emission.bursts = c.bursts;
        ps->main.loop = c.loop;
        ps->main.duration = c.duration;
        ps->Play();
        float elapsed = 0;
        for (const auto& [at, count] : c.countAt) {
            // The times in countAt are measured from Play, so they must ascend and only the
            // difference is run: 0.1, 1 and 2.5 s become runs of 0.1, 0.9 and 1.5 s.
            Run(at - elapsed);
            elapsed = at;
            EXPECT_EQ(ps->particleCount(), count) << "after " << at << " s";
        }
        // The world is shared by all the cases, so a finished system is switched off before the
        // next one is made.
        ps->gameObject()->SetActive(false);
    }
}

// Three checkpoints bracket lifetimes of 1 to 2 s: at 0.9 s nobody can have died, at 1.5 s some
// have, at 2.1 s all have. Emission ends with the cycle at 0.5 s, yet the system counts as playing
// until its last particle is gone.
TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndTheSystemThenStops) {
    ParticleSystem* ps = Make();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = MinMaxFloat(1, 2);
    ParticleBurst burst;
    burst.count = 50;
    ps->emission.bursts = {burst};
    ps->Play();
    Run(0.9f);
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting()) << "the cycle of 0.5 s is over";
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 1);
        EXPECT_LE(p.lifetime, 2);
    }
    Run(0.6f);
    // Both bounds are strict, so this needs lifetimes that really vary; a single shared lifetime
    // would leave either 50 or 0.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 50) << "lifetimes from 1 to 2 s end at different times";
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

// One system is taken through stop, restart, clear, stop with clear, and pause. Each part relies
// on the state the one before it left, so the order matters.
TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutWhileClearRemovesThem) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 20;
    ps->main.startLifetime = 1;
    ps->Play();
    Run(0.5f);
    // 20 per second for 0.5 s. An ASSERT, since the later checks mean nothing without these ten
    // particles.
    ASSERT_EQ(ps->particleCount(), 10);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // The oldest particle is now at most 0.8 s old, short of its 1 s life.
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 10) << "no new ones, none gone yet";
    // 1.1 s after Stop even the youngest particle has passed its 1 s life.
    Run(0.8f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Run(0.5f);
    ASSERT_EQ(ps->particleCount(), 10);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop emission";
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 10);

    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    // Paused, nothing moves or ages; Play goes on from there.
    ps->Play();
    Run(0.2f);
    ps->Pause();
    // Count and age are copied before the paused run, so they can be compared with the live values
    // after it. The ages must match exactly, as no time may be added at all.
    const int count = ps->particleCount();
    const float age = ps->particles().front().age;
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles().front().age, age);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Run(0.2f);
    // 0.2 s at 20 per second adds four, and nothing from the paused second is made up for.
    EXPECT_EQ(ps->particleCount(), count + 4);
}

// Uses a chain of three systems, so that a call reaching only direct children would fail on the
// grandchild. The leading bool of Play, Stop, Clear and IsAlive says whether the children are
// included.
TEST_F(ParticleSystemTest, ChildrenFollowUnlessToldNotTo) {
    ParticleSystem* parent = Make("Pus");
    ParticleSystem* child = Make("Drops", parent->transform());
    ParticleSystem* grandchild = Make("Mist", child->transform());
    for (ParticleSystem* ps : {parent, child, grandchild}) ps->emission.rateOverTime = 10;

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Puts the parent back to stopped and empty, so that all three systems start together on the
    // next Play.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);

    parent->Play();
    for (ParticleSystem* ps : {parent, child, grandchild}) EXPECT_TRUE(ps->isPlaying()) << ps->name();
    Run(0.5f);
    for (ParticleSystem* ps : {parent, child, grandchild}) EXPECT_EQ(ps->particleCount(), 5) << ps->name();

    child->Clear();  // the child and its own children only
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_EQ(grandchild->particleCount(), 0);

    parent->Stop();
    for (ParticleSystem* ps : {parent, child, grandchild}) EXPECT_FALSE(ps->isPlaying()) << ps->name();
    EXPECT_TRUE(parent->IsAlive());
    // Clear emptied the child and Stop ended its emission, so nothing is left to keep it alive,
    // while the parent still holds its five particles.
    EXPECT_FALSE(child->IsAlive(false));
    parent->Clear(false);
    EXPECT_FALSE(parent->IsAlive(false));

    // An inactive child is left alone.
    grandchild->gameObject()->SetActive(false);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactlyAndAnotherSeedDoesNot) {
    // Seeds the generator before the system is made, so every draw the system takes from it falls
    // after the seeding. The result is a flat list of four floats per particle: position and start
    // size.
    auto run = [&](std::uint32_t seed) {
        Random::InitState(seed);
        ParticleSystem* ps = Make();
        ps->main.startSpeed = MinMaxFloat(1, 3);
        ps->main.startSize = MinMaxFloat(0.1f, 0.4f);
        ps->main.gravityModifier = 1;
        ps->shape.shapeType = ParticleSystemShapeType::Sphere;
        ps->emission.rateOverTime = 30;
        ps->Play();
        Run(1.0f);
        std::vector<float> out;
        for (const Particle& p : ps->particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.startSize});
        }
        ps->gameObject()->SetActive(false);
        return out;
    };
    const auto first = run(7);
    // 30 particles of four floats make 120. Checking the size first keeps two empty runs from
    // passing as equal.
    ASSERT_EQ(first.size(), 30u * 4);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);

    // A fixed seed needs no engine generator at all.
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    // Both systems emit one after the other. Drawing from one shared generator would give them
    // different positions, so equality shows that each follows its own seed of 99.
    for (ParticleSystem* ps : {a, b}) {
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 99;
        ps->shape.shapeType = ParticleSystemShapeType::Box;
        ps->Emit(5);
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

// Emits 200 particles per shape and checks every one before any step, so position and velocity are
// still those given at birth. Thickness 0 puts them on the surface or rim, thickness 1 anywhere
// inside.
TEST_F(ParticleSystemTest, ParticlesStartInsideTheirShapeAndFlyAsItSays) {
    struct Case {
        ParticleSystemShapeType type;
        float thickness;
    };
    for (const Case c : {Case{ParticleSystemShapeType::Sphere, 1}, Case{ParticleSystemShapeType::Sphere, 0},
                         Case{ParticleSystemShapeType::Hemisphere, 1}, Case{ParticleSystemShapeType::Cone, 1},
                         Case{ParticleSystemShapeType::Cone, 0}, Case{ParticleSystemShapeType::Box, 1}}) {
        // The last digit of the trace is the thickness, the digits before it the shape's enum
        // value.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.thickness));
        ParticleSystem* ps = Make();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 3;
        ps->shape.shapeType = c.type;
        ps->shape.radius = 2;
        ps->shape.angle = 30;
        ps->shape.radiusThickness = c.thickness;
        ps->shape.boxSize = {1, 2, 3};
        // At speed 1 the velocity is also the unit direction, which the checks below use without
        // normalizing.
        ps->main.startSpeed = 1;
        ps->Emit(200);
        ASSERT_EQ(ps->particleCount(), 200);
        for (const Particle& p : ps->particles()) {
            const Vector3 at = p.position;
            const Vector3 dir = p.velocity;
            ASSERT_NEAR(glm::length(dir), 1, 1e-4f);
            switch (c.type) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere:
                    ASSERT_LE(glm::length(at), 2 + 1e-4f);
                    if (c.thickness == 0) {
                        ASSERT_NEAR(glm::length(at), 2, 1e-4f);
                    }
                    if (c.type == ParticleSystemShapeType::Hemisphere) {
                        ASSERT_GE(dir.z, 0);
                    }
                    // A dot product above 0.999 allows about 2.5 degrees between the direction and
                    // the ray from the centre.
                    ASSERT_GT(glm::dot(glm::normalize(at), dir), 0.999f) << "outwards from the centre";
                    break;
                case ParticleSystemShapeType::Cone: {
                    ASSERT_NEAR(at.z, 0, 1e-6f);
                    const float r = glm::length(Vector2(at));
                    ASSERT_LE(r, 2 + 1e-4f);
                    if (c.thickness == 0) {
                        ASSERT_NEAR(r, 2, 1e-4f);
                    }
                    // The angle off +Z grows with the distance from the axis, up to the cone's.
                    const float off = std::acos(std::clamp(dir.z, -1.0f, 1.0f)) * math::Rad2Deg;
                    // The tangent grows linearly with the radius, not the angle. At r = 1 it is
                    // 0.577 * 1 / 2 = 0.289, about 16.1 degrees; at the rim, r = 2, it reaches the
                    // full 30.
                    ASSERT_NEAR(std::tan(off * math::Deg2Rad), std::tan(30 * math::Deg2Rad) * r / 2, 1e-3f);
                    break;
                }
                case ParticleSystemShapeType::Box:
                    // Bounds are half of boxSize {1, 2, 3}, as the box is centred on the origin.
                    ASSERT_LE(std::fabs(at.x), 0.5f);
                    ASSERT_LE(std::fabs(at.y), 1.0f);
                    ASSERT_LE(std::fabs(at.z), 1.5f);
                    ASSERT_EQ(dir, Vector3(0, 0, 1));
                    break;
            }
        }
        ps->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleSystemTest, GravityTheCapAndSimulationSpace) {
    ParticleSystem* ps = Make();
    // Without a shape or a start speed, gravity is the only source of velocity.
    ps->shape.enabled = false;
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 2;
    ps->main.maxParticles = 3;
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 3);
    Run(1.0f);
    // Twice 9.81 for one second gives about -19.62.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -2 * 9.81f, 1e-3f);

    // Local particles move with their object; world ones stay where they were emitted.
    GameObject* go = ps->gameObject();
    // Makes room under the cap of three and lets the next two particles take indices 0 and 1.
    ps->Clear();
    ps->main.gravityModifier = 0;
    go->transform()->SetPosition({5, 0, 0});
    // The space is switched between the two emissions: particle 0 is born in local space, particle
    // 1 in world space.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    ps->Emit(1);
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(1);
    EXPECT_EQ(ps->WorldPosition(ps->particles()[1]), Vector3(5, 0, 0));
    go->transform()->SetPosition({5, 3, 0});
    EXPECT_EQ(ps->WorldPosition(ps->particles()[1]), Vector3(5, 0, 0));
    // Switched back before particle 0 is read, to match the space it was emitted in. It sits at
    // the object's origin, so it reports the object's new position.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), Vector3(5, 3, 0));
}

// Builds a system from JSON and follows it from parsing to the first frame's colours and sizes.
// Two-element arrays are ranges, so the checks test bounds where a value is drawn and equality
// where it is fixed.
TEST_F(ParticleSystemTest, ATemplateSetsTheModulesAndPlaysOnAwake) {
    RegisterRenderComponents();
    const auto nodes = nlohmann::json::parse(R"([ { "name": "MoneyParticle", "components": [
        { "type": "ParticleSystem",
          "main": { "duration": 2, "loop": false, "startLifetime": [0.5, 1.5], "startSpeed": 3,
                    "startSize": [0.2, 0.4], "startColor": ["#FFD700", "#FFFFFF"],
                    "gravityModifier": 0.5, "simulationSpace": "World", "maxParticles": 40 },
          "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": [10, 20] } ] },
          "shape": { "shapeType": "Hemisphere", "radius": 0.5 },
          "colorOverLifetime": { "enabled": true, "color": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]] },
          "sizeOverLifetime": { "enabled": true, "size": { "keys": [[0, 1], [1, 0]] } } },
        { "type": "ParticleSystemRenderer", "sortingOrder": 3 } ] } ])");
    // Has to exist before BuildObjects runs, or messages logged during the build would be missed.
    LogCapture log;
    const auto built = BuildObjects(nodes, "test");
    EXPECT_EQ(log.Count("has no field"), 0);
    EXPECT_EQ(log.Count("is neither"), 0);
    ASSERT_EQ(built.size(), 1u);
    auto* ps = built[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(built[0]->GetComponents<ParticleSystemRenderer>().size(), 1u) << "no second renderer added";
    EXPECT_EQ(built[0]->GetComponent<ParticleSystemRenderer>()->sortingOrder, 3);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Hemisphere);
    // One step fires the burst at time 0. The shortest life is 0.5 s, so nothing has died and the
    // count is the burst's own draw from 10 to 20.
    world.Step(kStep);
    EXPECT_GE(ps->particleCount(), 10);
    EXPECT_LE(ps->particleCount(), 20);
    const Particle& p = ps->particles().front();
    // Between #FFD700 and #FFFFFF blue runs from 0 to 1 while red is 1 at both ends, so red can be
    // checked exactly.
    EXPECT_GE(p.startColor.b, 0);
    EXPECT_LE(p.startColor.b, 1);
    EXPECT_FLOAT_EQ(p.startColor.r, 1);
    // Colour and size fade over the particle's life.
    const float t = p.normalizedAge();
    // Alpha and size both run from 1 to 0 over the life. A particle 0.1 s into a 0.5 s life has t
    // = 0.2, so alpha 0.8 and 0.8 of its start size.
    EXPECT_NEAR(ps->CurrentColor(p).a, 1 - t, 1e-4f);
    EXPECT_NEAR(ps->CurrentSize(p), p.startSize * (1 - t), 1e-4f);

    // A system added in code gets its renderer on Awake.
    auto* plain = GameObject::Create("Plain")->AddComponent<ParticleSystem>();
    EXPECT_NE(plain->GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_TRUE(plain->isPlaying());
}

}  // namespace
}  // namespace oto
