#pragma once
// A curve of one value over time, through keys: linear between them, held (constant), or
// smooth (cubic, with tangents from the neighbouring keys, flat at the ends and at peaks, and
// never overshooting a key). Before the
// first key and after the last the curve holds the end values. Used by animation clips and by
// particle systems (size over lifetime).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"

namespace oto {

enum class CurveInterpolation { Linear, Constant, Smooth };

template <>
struct EnumNames<CurveInterpolation> {
    static std::optional<CurveInterpolation> FromName(std::string_view name);
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys at the same time the last one given wins.
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Linear);
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0}, {t1, v1}});
    }

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return m_Keys; }
    [[nodiscard]] bool empty() const { return m_Keys.empty(); }
    [[nodiscard]] CurveInterpolation interpolation() const { return m_Mode; }
    // The last key's time (0 with no keys).
    [[nodiscard]] float duration() const { return m_Keys.empty() ? 0.0f : m_Keys.back().time; }

    // {"keys": [[time, value], ...], "interpolation": "Linear" | "Constant" | "Smooth"}, or just
    // the list of keys, or a single number (a flat curve).
    bool Read(const nlohmann::json& v, std::string& problem);

  private:
    [[nodiscard]] float Tangent(size_t i) const;

    std::vector<Keyframe> m_Keys;
    CurveInterpolation m_Mode = CurveInterpolation::Linear;
};

}  // namespace oto
