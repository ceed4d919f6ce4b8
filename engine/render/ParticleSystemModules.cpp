/*
 * Reads the particle modules' settings from json and evaluates colour gradients. Plain fields go
 * straight through the FieldReader, while values with several accepted forms, such as a number or
 * a [min, max] pair, are first fetched as raw json and then parsed by the type's own Read. A value
 * that MinMaxFloat, MinMaxColor or Gradient cannot read logs a warning and leaves the old setting
 * in place, so a bad entry does not stop the rest from loading.
 */
#include "engine/render/ParticleSystemModules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace oto {
namespace {

// Accepts a colour string or an array of 3 or 4 numbers; with 3, alpha stays 1. A bad array leaves
// out unchanged.
bool ReadColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) return FieldReader::ParseColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

// The type is tested first, since get<double> throws on json that is not a number.
bool Finite(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Reads a json-held field through `read` when it was given.
template <class T>
void ReadHeld(FieldReader& r, const char* name, T& field) {
    // Stays null when the field is absent, and an explicit null is treated the same: the default
    // is kept. Read's result can be ignored because a failed Read logs its own warning and changes
    // nothing.
    nlohmann::json v;
    r(name, v);
    if (!v.is_null()) field.Read(v, r.context() + "." + name);
}

}  // namespace

// 3 gives min = max = 3 and [1, 2] gives the two ends. The order is not checked here, so [2, 1] is
// stored as written.
bool MinMaxFloat::Read(const nlohmann::json& v, std::string_view context) {
    if (Finite(v)) {
        min = max = v.get<float>();
        return true;
    }
    if (v.is_array() && v.size() == 2 && Finite(v[0]) && Finite(v[1])) {
        min = v[0].get<float>();
        max = v[1].get<float>();
        return true;
    }
    Debug::LogWarning(std::string(context) + " is neither a number nor [min, max]");
    return false;
}

bool MinMaxColor::Read(const nlohmann::json& v, std::string_view context) {
    Color a;
    // The single colour can be tried first without confusion: a list of two colours has size 2,
    // which ReadColor turns down.
    if (ReadColor(v, a)) {
        min = max = a;
        return true;
    }
    Color b;
    if (v.is_array() && v.size() == 2 && ReadColor(v[0], a) && ReadColor(v[1], b)) {
        min = a;
        max = b;
        return true;
    }
    Debug::LogWarning(std::string(context) + " is neither a colour nor a list of two colours");
    return false;
}

// Expects keys in ascending time, which Read sees to; code that fills them itself must sort them.
// No keys give white, and times outside the range take the nearest end's colour.
Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white;
    // Negated so that a NaN time also ends here, on the first colour.
    if (!(t > keys.front().time)) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, a time of 0.3 blends by 0.1 / 0.4 = 0.25.
            return Color::LerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

bool Gradient::Read(const nlohmann::json& v, std::string_view context) {
    std::vector<Key> out;
    bool ok = v.is_array() && !v.empty();
    // The first bad key ends the loop and the whole list is refused; the keys are built in `out`,
    // so the present ones survive a failure.
    for (size_t i = 0; ok && i < v.size(); ++i) {
        Key k;
        ok = v[i].is_array() && v[i].size() == 2 && Finite(v[i][0]) && ReadColor(v[i][1], k.color);
        if (ok) k.time = v[i][0].get<float>();
        out.push_back(k);
    }
    if (!ok) {
        Debug::LogWarning(std::string(context) + " is not a list of [time, colour]");
        return false;
    }
    // Stable, so two keys at the same time keep their written order and make a hard step: from
    // that time on the later one's colour holds.
    std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys = std::move(out);
    return true;
}

// Names must match exactly, case included; others give no value.
std::optional<ParticleSystemSimulationSpace> EnumNames<ParticleSystemSimulationSpace>::FromName(
    std::string_view name) {
    if (name == "Local") return ParticleSystemSimulationSpace::Local;
    if (name == "World") return ParticleSystemSimulationSpace::World;
    return std::nullopt;
}

std::optional<ParticleSystemShapeType> EnumNames<ParticleSystemShapeType>::FromName(std::string_view name) {
    if (name == "Sphere") return ParticleSystemShapeType::Sphere;
    if (name == "Hemisphere") return ParticleSystemShapeType::Hemisphere;
    if (name == "Cone") return ParticleSystemShapeType::Cone;
    if (name == "Box") return ParticleSystemShapeType::Box;
    return std::nullopt;
}

void ParticleSystemMainModule::Fields(FieldReader& r) {
    r("duration", duration)("loop", loop)("startDelay", startDelay)("gravityModifier", gravityModifier)(
        "simulationSpace", simulationSpace)("playOnAwake", playOnAwake)("maxParticles", maxParticles)(
        "useUnscaledTime", useUnscaledTime);
    // These accept more than one json form, so they go through ReadHeld and not the chain above.
    ReadHeld(r, "startLifetime", startLifetime);
    ReadHeld(r, "startSpeed", startSpeed);
    ReadHeld(r, "startSize", startSize);
    ReadHeld(r, "startRotation", startRotation);
    ReadHeld(r, "startColor", startColor);
}

void ParticleBurst::Fields(FieldReader& r) {
    r("time", time)("cycles", cycles)("repeatInterval", repeatInterval);
    ReadHeld(r, "count", count);
}

void ParticleSystemEmissionModule::Fields(FieldReader& r) {
    r("enabled", enabled)("rateOverTime", rateOverTime)("bursts", bursts);
}

void ParticleSystemShapeModule::Fields(FieldReader& r) {
    r("enabled", enabled)("shapeType", shapeType)("radius", radius)("angle", angle)(
        "radiusThickness", radiusThickness)("boxSize", boxSize);
}

void ParticleSystemColorOverLifetimeModule::Fields(FieldReader& r) {
    r("enabled", enabled);
    ReadHeld(r, "color", color);
}

void ParticleSystemSizeOverLifetimeModule::Fields(FieldReader& r) {
    r("enabled", enabled);
    nlohmann::json v;
    r("size", v);
    std::string problem;
    // This Read hands back the problem as text and does not take a context, so the warning is put
    // together here instead of through ReadHeld.
    if (!v.is_null() && !size.Read(v, problem)) Debug::LogWarning(r.context() + ".size: " + problem);
}

}  // namespace oto
