#pragma once
// The patient's big ear for the close-up levels: the outer ear (auricle) as a relief on the side of
// the head, and the ear canal behind its opening, closed by the eardrum.
//
// Both are built in the same local space: the origin is the centre of the canal's opening, +Z
// faces the close-up camera, +Y is up and +X points toward the face. EarPlacement() puts them
// where the levels' numbers expect them: the auricle spans about x -10..9, y 50..80 with its
// surface between z -54 (the rim) and -61.5 (the opening), seen from (0.5, 65.11, -6.42) along -Z;
// the canal runs from z -61.5 to -78 about x 3.1..3.3, y 64.4..65.4, with a radius of about 1.5.
#include <cstdint>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"

namespace oto::procedural {

// The centre of the canal's opening in the world: the local origin of both ear meshes.
inline constexpr Vector3 kEarCanalOpening{3.2f, 64.9f, -61.5f};
Matrix4 EarPlacement();

struct EarOuterParams {
    // The grid step over the ear, and the points around the opening (a multiple of
    // canalSegments), where rings take over from the grid.
    float spacing = 0.18f;
    int collarSegments = 96;
    // The canal mesh's segments and opening radius: the opening's edge lies on the canal's first
    // ring, so that the two meet without a gap.
    int canalSegments = 48;
    float openingRadius = 1.7f;
    // Skin around the ear's outline.
    float skirt = 1.0f;
    // Vertex colours: skin, going toward `fold` where the ridges around shade it (the bowl, the
    // grooves, the skin by the free rim).
    bool shade = true;
    Color skin{0.97f, 0.80f, 0.70f, 1};
    Color fold{0.76f, 0.46f, 0.42f, 1};
};

// One height-field surface over the ear's outline: helix rim, antihelix with its two crura,
// triangular fossa, scapha, concha bowl split by the crus of the helix, tragus, antitragus and
// lobe; the bowl sinks into the canal's opening, which is left open. Texture coordinates are a
// planar projection onto the ear's front (u toward -X, v up, one scale for both), so a paint
// mask has the same texel size all over the visible surface.
Mesh EarOuterMesh(const EarOuterParams& params = {});

struct EarCanalParams {
    int radialSegments = 48;
    int lengthSegments = 72;
    float openingRadius = 1.7f;
    float endRadius = 1.35f;
    // From the opening to the eardrum's rim, along -Z.
    float length = 16.5f;
    // How far the axis strays sideways (1: up to about 0.4 units, a gentle S).
    float bend = 1.0f;
    // Unevenness of the wall, as a fraction of the radius, fading in from the opening.
    float wallNoise = 0.04f;
    std::uint32_t seed = 7;
    bool eardrum = true;
    // The drum bows away from the canal by this much at its middle, and leans by the tilt.
    float eardrumDepth = 0.35f;
    float eardrumTilt = 12.0f;
    bool shade = true;
    Color wall{0.95f, 0.66f, 0.58f, 1};
    Color deep{0.82f, 0.45f, 0.40f, 1};
    Color drum{0.86f, 0.80f, 0.76f, 1};
};

// A tube facing its own axis (the camera travels inside it), from the opening at the origin to
// the eardrum, which closes it. u runs once around, v from the opening (0) along the wall and on
// across the drum to its middle (1): about 9.4 units around for 18 along, so a texture twice as
// tall as it is wide keeps its texels square.
Mesh EarCanalMesh(const EarCanalParams& params = {});
// The canal's axis (local space), from the opening to the eardrum, as the mesh follows it.
std::vector<Vector3> EarCanalAxis(const EarCanalParams& params = {});

}  // namespace oto::procedural
