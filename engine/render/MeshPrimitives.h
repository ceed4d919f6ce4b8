#pragma once
// Simple meshes built in code: unit-sized shapes with normals and texture coordinates, wound
// clockwise seen from outside. Texture images read the right way round from the front.
#include <memory>
#include <string>

#include "engine/assets/Mesh.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace oto {

enum class PrimitiveType { Sphere, Cube, Plane, Quad };

class MeshPrimitives {
  public:
    // In the XY plane, facing -Z (towards a camera that looks along +Z at it).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // In the XZ plane, facing +Y, with `cells` squares a side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cells = 10);
    // Separate vertices per face, so that edges stay sharp.
    static std::shared_ptr<Mesh> Cube(const Vector3& size = {1, 1, 1});
    // Latitude and longitude rings; u runs around the Y axis, v from the bottom pole to the top.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 32, int latitude = 16);
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

// An object with a MeshFilter holding the shape and a MeshRenderer with `material` (a plain
// white lit one when null).
GameObject* CreatePrimitive(PrimitiveType type, std::shared_ptr<Material> material = nullptr);

}  // namespace oto
