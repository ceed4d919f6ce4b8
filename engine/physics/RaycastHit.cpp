/*
 * Resolves a cast's hit to its body or transform, looked up from the collider at each call; a null
 * collider gives null from both.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace oto {

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    return collider != nullptr ? collider->transform() : nullptr;
}

}  // namespace oto
