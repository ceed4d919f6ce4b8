#pragma once
// A half-line: an origin and a unit direction (cameras make them from screen points, physics
// casts them).
#include "engine/math/Math3D.h"

namespace oto {

struct Ray {
    Ray() = default;
    // The direction is normalized; a zero direction stays zero.
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(math::SafeNormalize(direction_)) {}

    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace oto
