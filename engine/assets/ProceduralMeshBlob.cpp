// Lumps: spheres pushed in and out by noise.
#include "engine/assets/ProceduralMesh.h"

#include "engine/assets/Noise.h"

namespace oto::procedural {

// Displaces each point of a unit icosphere by noise sampled at that point, so seam copies sharing
// a position move together, then optionally flattens one side and rebuilds the normals.
Mesh Blob(const BlobParams& params) {
    Mesh m = IcoSphere(1.0f, params.subdivisions);
    m.name = "Blob";
    const Vector3 offset(17.31f, -5.17f, 9.73f);
    const Vector3 base = math::SafeNormalize(params.baseDirection);
    for (Vector3& p : m.vertices) {
        const float bump = Noise::Fractal(p * params.frequency + offset, params.seed, params.octaves);
        Vector3 q = p * (params.radius * (1.0f + params.roughness * bump)) * params.scale;
        if (params.flatBase && base != Vector3(0)) {
            const float h = glm::dot(q, base) - params.baseHeight * params.radius;
            // Points beyond the plane drop straight back onto it; the others stay put.
            if (h > 0) q -= base * h;
        }
        p = q;
    }
    RecalculateNormals(m, params.smoothingAngle);
    return m;
}

}  // namespace oto::procedural
