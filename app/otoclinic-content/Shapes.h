#pragma once
// Unit shapes that the room and the patients are assembled from, scaled per object.
#include <string>

#include "ContentOut.h"

namespace content {

inline constexpr const char* kBox = "_Models/Shapes/Box";
inline constexpr const char* kCylinder = "_Models/Shapes/Cylinder";
inline constexpr const char* kSphere = "_Models/Shapes/Sphere";
inline constexpr const char* kCapsule = "_Models/Shapes/Capsule";
inline constexpr const char* kPlane = "_Models/Shapes/Plane";
inline constexpr const char* kCone = "_Models/Shapes/Cone";
inline constexpr const char* kTorus = "_Models/Shapes/Torus";

// Writes the unit shapes (box 1, cylinder and capsule 1 across and 1 tall, sphere 1 across,
// plane 1 x 1 facing +Y, cone 1 across and 1 tall, torus 1 across).
void WriteShapes(ContentOut& out);

// A shape scaled to `size`, at `position`, turned by `euler`.
Node Shape(const std::string& name, const char* mesh, const std::string& material, const oto::Vector3& position,
           const oto::Vector3& size, const oto::Vector3& euler = {0, 0, 0});
// An empty group.
Node Group(const std::string& name, const oto::Vector3& position = {0, 0, 0}, const oto::Vector3& euler = {0, 0, 0});

// A lit material: colour, optional texture and its tiling, glossiness.
Json Material(const oto::Color& color, const std::string& texture = "", float gloss = 0.1f,
              const oto::Vector2& tiling = {1, 1});
Json UnlitMaterial(const oto::Color& color, const std::string& texture = "");

}  // namespace content
