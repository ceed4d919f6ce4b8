#pragma once
// What a ray or box cast found.
#include "engine/math/Math3D.h"

namespace oto {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // the surface's, unit; a mesh gives its triangle's face normal
    float distance = 0;
    Collider* collider = nullptr;
    // Mesh colliders only: the mesh's triangle, the barycentric weights of its corners and the
    // texture coordinate interpolated from the mesh's uv ((0, 0) when it has none).
    int triangleIndex = -1;
    Vector3 barycentricCoordinate{0, 0, 0};
    Vector2 textureCoord{0, 0};

    // The rigid body the collider belongs to, if any.
    [[nodiscard]] Rigidbody* rigidbody() const;
    // The rigid body's transform when there is one, else the collider's.
    [[nodiscard]] Transform* transform() const;
};

}  // namespace oto
