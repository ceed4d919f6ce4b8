/*
 * Builds, reads and samples curves of one value over time. The constructor brings keys into
 * strictly rising time order, and both Evaluate and Tangent depend on that for their search and
 * their divisions. Read checks JSON keys first and then goes through the same constructor.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace oto {

// Just these two spellings of each mode are known. Any other gives nullopt, which Read reports as
// an error instead of falling back to Linear.
std::optional<CurveInterpolation> EnumNames<CurveInterpolation>::FromName(std::string_view name) {
    if (name == "Linear" || name == "linear") return CurveInterpolation::Linear;
    if (name == "Constant" || name == "constant") return CurveInterpolation::Constant;
    if (name == "Smooth" || name == "smooth") return CurveInterpolation::Smooth;
    return std::nullopt;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode) : m_Mode(mode) {
    // The sort must be stable: keys at equal times stay in the order given, so the overwrite below
    // keeps the last. Keys (1, 5) and (1, 7) leave only (1, 7).
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& k : keys) {
        if (!m_Keys.empty() && m_Keys.back().time == k.time) {
            m_Keys.back() = k;
        } else {
            m_Keys.push_back(k);
        }
    }
}

float AnimationCurve::Tangent(size_t i) const {
    // Flat at both ends and at every peak or dip, and limited elsewhere so that the curve never
    // swings past its keys (monotone between them, as a designer expects of "smooth").
    if (i == 0 || i + 1 >= m_Keys.size()) return 0.0f;
    const Keyframe& a = m_Keys[i - 1];
    const Keyframe& k = m_Keys[i];
    const Keyframe& b = m_Keys[i + 1];
    // Slopes to the neighbours, in value per unit of time. No two keys share a time, so neither
    // divisor is zero.
    const float before = (k.value - a.value) / (k.time - a.time);
    const float after = (b.value - k.value) / (b.time - k.time);
    if (before * after <= 0) return 0.0f;
    const float mean = (before + after) * 0.5f;
    // With slopes 1 and 9 the mean is 5, but the limit of 3 times the smaller slope brings the
    // tangent down to 3.
    const float limit = 3 * std::min(std::fabs(before), std::fabs(after));
    return std::clamp(mean, -limit, limit);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    // Written as a negated test so that a NaN time also ends here and returns the first value.
    if (!(time > m_Keys.front().time)) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The time now lies strictly between the first and last key, so `next` is neither the
    // beginning nor the end, and i1 - 1 is a valid index. At exactly a key's time, that key
    // becomes i0 and t is 0.
    const size_t i1 = static_cast<size_t>(next - m_Keys.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = m_Keys[i0];
    const Keyframe& b = m_Keys[i1];
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    switch (m_Mode) {
        case CurveInterpolation::Constant:
            return a.value;
        case CurveInterpolation::Linear:
            return a.value + (b.value - a.value) * t;
        case CurveInterpolation::Smooth: {
            const float t2 = t * t;
            const float t3 = t2 * t;
            const float h00 = 2 * t3 - 3 * t2 + 1;
            const float h10 = t3 - 2 * t2 + t;
            const float h01 = -2 * t3 + 3 * t2;
            const float h11 = t3 - t2;
            // Cubic Hermite blend. Tangents are per unit of time while t runs from 0 to 1, hence
            // the factor `span`. Halfway, the weights are 0.5 for both values and 0.125 and -0.125
            // for the scaled tangents.
            return h00 * a.value + h10 * span * Tangent(i0) + h01 * b.value + h11 * span * Tangent(i1);
        }
    }
    return a.value;
}

// The curve is assigned only on success. On failure it keeps its former keys and mode, and
// `problem` says why.
bool AnimationCurve::Read(const nlohmann::json& v, std::string& problem) {
    if (v.is_number()) {
        *this = Constant(v.get<float>());
        return true;
    }
    // A bare list is read as the keys themselves, with the Linear default. An object redirects
    // this pointer to its "keys" entry.
    const nlohmann::json* keys = &v;
    CurveInterpolation mode = CurveInterpolation::Linear;
    if (v.is_object()) {
        const auto k = v.find("keys");
        if (k == v.end()) {
            problem = "a curve has no keys";
            return false;
        }
        keys = &*k;
        if (const auto m = v.find("interpolation"); m != v.end()) {
            const auto parsed = m->is_string()
                                    ? EnumNames<CurveInterpolation>::FromName(m->get<std::string>())
                                    : std::nullopt;
            if (!parsed) {
                problem = "unknown interpolation " + m->dump();
                return false;
            }
            mode = *parsed;
        }
    }
    if (!keys->is_array() || keys->empty()) {
        problem = "a curve's keys are not a non-empty list";
        return false;
    }
    std::vector<Keyframe> out;
    for (const auto& key : *keys) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            problem = "a key is not [time, value]: " + key.dump();
            return false;
        }
        const Keyframe k{key[0].get<float>(), key[1].get<float>()};
        // Non-finite keys must not get in: a NaN time would break the ordering that the sort and
        // the search need.
        if (!std::isfinite(k.time) || !std::isfinite(k.value)) {
            problem = "a key is not finite: " + key.dump();
            return false;
        }
        out.push_back(k);
    }
    *this = AnimationCurve(std::move(out), mode);
    return true;
}

}  // namespace oto
