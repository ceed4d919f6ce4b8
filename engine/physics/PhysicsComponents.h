#pragma once
// Registers the physics components under their class names, for object templates:
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody.
namespace oto {

void RegisterPhysicsComponents();

}  // namespace oto
