#pragma once
// A placement as a matrix: position, Euler turn in degrees and scale, for baking mesh parts.
#include "engine/math/Math3D.h"

namespace content {

inline oto::Matrix4 At(const oto::Vector3& p, const oto::Vector3& euler = {0, 0, 0},
                       const oto::Vector3& s = {1, 1, 1}) {
    return oto::math::TRS(p, oto::math::Euler(euler), s);
}

}  // namespace content
