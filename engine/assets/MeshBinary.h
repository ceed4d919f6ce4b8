#pragma once
// The compact binary form of a mesh (".mesh" under the resources), written by the content
// builder and read without parsing: a versioned header with the counts and the file's size,
// then the arrays as they lie in memory (little-endian), the blend shapes (only the vertices
// each one moves) and, for meshes that colliders use, the collider's hierarchy. Every count is
// checked against the file's size and every index against what it points into, so a damaged or
// short file is refused with a reason, never read past its end.
//
//   header (48 bytes): "OTOMESH" NUL, version, flags (1 normals, 2 uv, 4 colours, 8 tree),
//                      vertex count, index count, blend-shape count, tree node count,
//                      tree slot count, reserved (0), file size (64 bits)
//   vertices (3 floats each), normals (3), uv (2), colours (4), indices (32 bits each)
//   per blend shape: name length, name bytes, 1 when it has normal offsets, moved count,
//                    the moved vertices' indices, their position offsets (3 floats each),
//                    their normal offsets (3 floats each, when it has them)
//   tree: nodes (64 bytes each: child boxes lo/hi, child, count), slots (32 bits each)
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Mesh.h"

namespace oto::MeshBinary {

inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 48;

// The file's bytes; `tree` (may be null) is stored for the mesh's colliders.
std::vector<std::uint8_t> Write(const Mesh& mesh, const MeshColliderTree* tree);
// The mesh in `bytes`, with its blend shapes and stored tree; null with `error` saying what is
// wrong when the bytes are not a whole, consistent mesh file of this version.
std::shared_ptr<Mesh> Read(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace oto::MeshBinary
