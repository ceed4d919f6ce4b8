#pragma once
// GPU copies of meshes (internal to the render folder): one vertex array per mesh, rebuilt when
// the mesh's version or sizes change, dropped once the mesh itself is gone.
#include <memory>

#include "engine/assets/Mesh.h"
#include "engine/render/GLES.h"

namespace oto::gles {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
    Bounds localBounds;
    // How far the normals turn across a triangle: the mean over the triangles of the widest angle
    // between two of its corners' normals, in radians. Lighting at the vertices holds a highlight
    // only where this is small against the highlight's width.
    float normalSpread = 0;
};

class MeshGpuCache {
  public:
    // The mesh ready to draw, or null when it has nothing drawable (no triangles, or arrays that
    // do not fit together: logged once per version). Needs a current context.
    static const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    static void Collect();
    [[nodiscard]] static int Count();
};

}  // namespace oto::gles
