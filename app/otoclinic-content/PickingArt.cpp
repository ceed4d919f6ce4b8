/*
 * Builds a tweezer mesh as two rods set either side of one spine. TweezerMesh makes the prongs
 * twice, with the open and with the closed gaps, bakes the same turn into both, and keeps the open
 * mesh plus one blend shape holding the way to the closed one.
 */
#include "PickingArt.h"

#include "ToolModels.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace {

oto::Mesh Prongs(const TweezerShape& pShape, const std::vector<float>& pGap) {
    oto::Mesh both;
    for (float sign : {1.0f, -1.0f}) {
        std::vector<oto::Vector3> points;
        for (std::size_t i = 0; i < pShape.spine.size(); ++i) {
            points.push_back(pShape.spine[i] + pShape.side * (sign * pGap[i]));
        }
        oto::procedural::Append(both, ToolModels::Rod(points, pShape.radii));
    }
    return both;
}

}  // namespace

oto::Mesh TweezerMesh(const TweezerShape& pShape, const oto::Quaternion& pBake) {
    oto::Mesh open = Prongs(pShape, pShape.openGap);
    oto::Mesh closed = Prongs(pShape, pShape.closedGap);
    const oto::Matrix4 bake = oto::math::TRS({0, 0, 0}, pBake, oto::math::kOne);
    oto::procedural::TransformMesh(open, bake);
    oto::procedural::TransformMesh(closed, bake);
    oto::BlendShape close;
    close.name = "Close";
    // Deltas pair the vertices by index, so both poses must have the same vertex count and order;
    // they share spine and radii and differ only in the gaps. Taking them after the bake keeps the
    // deltas in the turned frame.
    for (std::size_t i = 0; i < open.vertices.size(); ++i) {
        close.deltaVertices.push_back(closed.vertices[i] - open.vertices[i]);
    }
    open.blendShapes.push_back(std::move(close));
    return open;
}

void WriteMorphMesh(ContentOut& out, const std::string& path, const oto::Mesh& mesh) {
    out.WriteMesh(path, mesh);
}

}  // namespace content
