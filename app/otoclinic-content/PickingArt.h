#pragma once
// The tweezers of the picking tools: two prongs along a spine from the tips to the hinge, whose
// blend shape 0 ("Close") brings the tips together.
#include <string>
#include <vector>

#include "ContentOut.h"
#include "engine/math/Math3D.h"

namespace content {

struct TweezerShape {
    std::vector<oto::Vector3> spine;  // from the tips (first) to the hinge (last)
    oto::Vector3 side{1, 0, 0};       // the prongs part along this
    std::vector<float> openGap;       // half the gap between the prongs, per spine point
    std::vector<float> closedGap;
    std::vector<float> radii;
};

// The prongs, open, with the "Close" shape; every vertex turned by pBake first (the frame the
// game turns the mesh's node to).
oto::Mesh TweezerMesh(const TweezerShape& pShape, const oto::Quaternion& pBake = oto::math::Identity());
// Writes the mesh with its blend shapes (inside the binary mesh file).
void WriteMorphMesh(ContentOut& out, const std::string& path, const oto::Mesh& mesh);

}  // namespace content
