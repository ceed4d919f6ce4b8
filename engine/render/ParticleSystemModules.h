#pragma once
// The settings of a particle system, grouped as the common engine groups them: main (timing and
// how particles start), emission, shape, colour over lifetime and size over lifetime. Each
// group reads its fields from a template by name. Values that may be "constant or random
// between two" read as a number (or colour) or as a list of two.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/render/AnimationCurve.h"

namespace oto {

// A value, or a random one between min and max (both included) for every particle.
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    [[nodiscard]] bool constant() const { return min == max; }
    // At t in 0..1 between min and max.
    [[nodiscard]] float At(float t) const { return min + (max - min) * t; }
    // A number, or [min, max]; false (logged under `context`) otherwise.
    bool Read(const nlohmann::json& v, std::string_view context);
};

// A colour, or one between two colours (one random mix of them per particle).
struct MinMaxColor {
    Color min = Color::white;
    Color max = Color::white;
    MinMaxColor() = default;
    MinMaxColor(const Color& c) : min(c), max(c) {}  // NOLINT(google-explicit-constructor)
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
    [[nodiscard]] Color At(float t) const { return Color::LerpUnclamped(min, max, t); }
    // A colour ([r, g, b, a] or "#RRGGBB[AA]"), or a list of two colours.
    bool Read(const nlohmann::json& v, std::string_view context);
};

// Colours at times 0..1 of a particle's life, linear between keys (white with no keys).
struct Gradient {
    struct Key {
        float time = 0;
        Color color = Color::white;
    };
    std::vector<Key> keys;

    [[nodiscard]] Color Evaluate(float t) const;
    // [[time, colour], ...]
    bool Read(const nlohmann::json& v, std::string_view context);
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static std::optional<ParticleSystemSimulationSpace> FromName(std::string_view name);
};
template <>
struct EnumNames<ParticleSystemShapeType> {
    static std::optional<ParticleSystemShapeType> FromName(std::string_view name);
};

struct ParticleSystemMainModule {
    float duration = 5;  // seconds of one cycle of emission
    bool loop = true;
    float startDelay = 0;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0};  // degrees, in the view plane
    MinMaxColor startColor;
    float gravityModifier = 0;  // times 9.81 m/s^2 down
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    void Fields(FieldReader& r);
};

struct ParticleBurst {
    float time = 0;
    MinMaxFloat count{30};  // rounded; random between the two, both included
    int cycles = 1;         // 0 repeats for as long as the system emits
    float repeatInterval = 0.01f;

    void Fields(FieldReader& r);
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    void Fields(FieldReader& r);
};

// Where particles start and which way they fly, about the system's +Z.
struct ParticleSystemShapeModule {
    bool enabled = true;  // off: from the centre, along +Z
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float angle = 25;  // the cone's half angle, degrees
    // 0 starts particles on the surface (the cone's rim), 1 anywhere inside.
    float radiusThickness = 1;
    Vector3 boxSize{1, 1, 1};

    void Fields(FieldReader& r);
};

struct ParticleSystemColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour

    void Fields(FieldReader& r);
};

struct ParticleSystemSizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Constant(1);  // over 0..1 of life; multiplies the start size

    void Fields(FieldReader& r);
};

}  // namespace oto
