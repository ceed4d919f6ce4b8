#pragma once
// Meshes built in code for the game's art: primitives, tubes along curves, lathes, sweeps,
// extrusions and noisy blobs, and the operations that put them together and write them out.
//
// Every generator gives normals and texture coordinates. Front faces wind clockwise seen from
// the front (the outward normal of (a, b, c) is cross(b - a, c - a)), and textures read the right
// way round from the front: a front face's texture triangle winds clockwise too (u right, v up).
// Angles are degrees; "about Y" turns clockwise seen from above, starting at +Z, as the engine's
// rotations do.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"

namespace oto::procedural {

// ---- primitives, centred on the origin ----

// Each face carries the whole texture, subdivided into segments x segments squares.
Mesh Box(const Vector3& size = {1, 1, 1}, int segments = 1);
// Rings of latitude; u runs once around Y, v from the bottom pole to the top.
Mesh UVSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A subdivided icosahedron: even triangles everywhere. Spherical texture coordinates; the
// triangles that cross the seam repeat the texture, so their u reaches a little past 1.
Mesh IcoSphere(float radius = 0.5f, int subdivisions = 2);
// Along Y; the height includes both caps (a height below 2 * radius gives a sphere).
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
// Along Y. Caps share the texture's unrolled profile: v runs from the bottom centre over the
// side to the top centre, by length.
Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, bool caps = true);
// A frustum along Y; a radius of 0 makes a point.
Mesh Cone(float bottomRadius = 0.5f, float topRadius = 0.0f, float height = 1.0f, int segments = 24,
          bool caps = true);
// In the XZ plane facing +Y; u along +X, v along +Z.
Mesh Plane(float width = 10.0f, float depth = 10.0f, int xSegments = 10, int zSegments = 10);
// Around Y in the XZ plane.
Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 32,
           int minorSegments = 16);

// ---- curves ----

// A centripetal Catmull-Rom spline through the points (no loops or cusps between close points),
// `samplesPerSpan` points per span. An open curve keeps its first and last points.
std::vector<Vector3> CatmullRom(const std::vector<Vector3>& points, int samplesPerSpan, bool closed = false);

// A 2D outline swept along a 3D path. The section lies in the plane of each path point's frame:
// x along the frame's normal, y along its binormal. Frames are carried along by parallel
// transport, so the section does not twist. u runs along the section, v along the path by length.
struct SweepParams {
    std::vector<Vector2> section;
    bool closedSection = true;
    std::vector<Vector3> path;
    // One per path point, one for all, or none (1).
    std::vector<float> scales;
    bool closedPath = false;
    // Flat ends (closed sections on open paths only); their texture is the section's box.
    bool capStart = false;
    bool capEnd = false;
    // Face the path instead of away from it (for a camera inside).
    bool inward = false;
    // Section corners sharper than this get a crease.
    float sharpAngle = 60.0f;
    // The first frame's normal leans toward this.
    Vector3 up{0, 1, 0};
    // Path length per unit of v; 0 spreads v over 0..1 from start to end.
    float uvLength = 0.0f;
};
Mesh Sweep(const SweepParams& params);

// A round tube along a polyline or a spline through the points. With `inward` the surface faces
// its axis, for a camera inside it.
struct TubeParams {
    std::vector<Vector3> points;
    // One per point, one for all, or none (0.5).
    std::vector<float> radii;
    bool smooth = false;  // a Catmull-Rom spline through the points
    int samplesPerSpan = 8;
    int radialSegments = 16;
    bool closed = false;
    bool capStart = false;
    bool capEnd = false;
    bool inward = false;
    Vector3 up{0, 1, 0};
    float uvLength = 0.0f;
};
Mesh Tube(const TubeParams& params);

// A profile in (radius, height) turned about Y. An open profile faces to the right of its
// direction (going up at a positive radius faces outward); a closed one faces out.
struct LatheParams {
    std::vector<Vector2> profile;
    bool closedProfile = false;
    // Optional, one per profile point: exact normals in (radius, height) for a smooth profile.
    std::vector<Vector2> normals;
    int segments = 24;
    float startAngle = 0.0f;
    float endAngle = 360.0f;
    float sharpAngle = 60.0f;
};
Mesh Lathe(const LatheParams& params);

// Triangles (indices into the outline's points followed by each hole's) covering the polygon
// minus its holes, clockwise in the plane (x right, y up). Either winding of the input works.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& outline,
                                       const std::vector<std::vector<Vector2>>& holes = {});

// A polygon in the XY plane pushed along +Z: the front at z = 0 faces -Z, the back at z = depth
// faces +Z. The faces take the texture from the polygon's box; the sides unroll it around, v
// running from the back (0) to the front (1).
Mesh Extrude(const std::vector<Vector2>& outline, float depth,
             const std::vector<std::vector<Vector2>>& holes = {}, float sharpAngle = 30.0f);

// A lump: a sphere pushed in and out by smooth noise (wax, crumbs, pimples). The same seed gives
// the same lump. Texture coordinates as an IcoSphere's.
struct BlobParams {
    float radius = 0.5f;
    int subdivisions = 3;
    // Displacement as a fraction of the radius, and noise features per radius.
    float roughness = 0.25f;
    float frequency = 1.5f;
    int octaves = 3;
    std::uint32_t seed = 1;
    // Stretch after the noise.
    Vector3 scale{1, 1, 1};
    // Cut flat on the side facing baseDirection, at baseHeight * radius from the centre, so that
    // it sits on a wall.
    bool flatBase = false;
    Vector3 baseDirection{0, -1, 0};
    float baseHeight = 0.35f;
    float smoothingAngle = 60.0f;
};
Mesh Blob(const BlobParams& params);

// ---- operations ----

// Quads between a grid of vertices already in `mesh` (rows of `cols` from `base`), each wound to
// face the way its vertex normals point; quads that collapse at a point lose the empty half.
void AddGrid(Mesh& mesh, std::uint32_t base, int cols, int rows);

// Adds a copy of part, transformed. Attributes one side lacks are filled (white colours, zero
// texture coordinates, normals from the faces).
void Append(Mesh& into, const Mesh& part, const Matrix4& transform = Matrix4(1.0f));
struct MeshPart {
    const Mesh* mesh = nullptr;
    Matrix4 transform{1.0f};
};
Mesh Merge(const std::vector<MeshPart>& parts);
// Moves the points and turns the normals; a mirroring transform also reverses the winding, so
// that the front stays the front (its textures then read mirrored).
void TransformMesh(Mesh& mesh, const Matrix4& transform);
// Normals from the faces around each point (by the angle each face makes there), welded across
// seams (vertices at the same place). Faces meeting at more than smoothingAngle keep a crease:
// their corners get copies of the vertex, added at the end; the other vertices keep their places.
void RecalculateNormals(Mesh& mesh, float smoothingAngle = 180.0f);
// Turns the mesh inside out: reversed winding, negated normals, mirrored u.
void Flip(Mesh& mesh);
void FillColor(Mesh& mesh, const Color& color);
// Colours from `from` at point start to `to` at point end, linear along the line between them.
void GradientColor(Mesh& mesh, const Color& from, const Color& to, const Vector3& start, const Vector3& end);
// Merges vertices closer than tolerance whose other attributes match too (or all of them, when
// positionsOnly, keeping the first one's attributes); drops the triangles that collapse.
void Weld(Mesh& mesh, float tolerance = 1e-4f, bool positionsOnly = false);
// Drops vertices no triangle uses, keeping the order of the rest.
void RemoveUnusedVertices(Mesh& mesh);
// The box around the transformed vertices.
Bounds ComputeBounds(const Mesh& mesh, const Matrix4& transform = Matrix4(1.0f));
// The enclosed volume of a closed mesh; positive when its faces face out.
float SignedVolume(const Mesh& mesh);

// Wavefront OBJ text that Mesh::ParseObj reads back to the same triangles, positions, normals
// and texture coordinates (floats are written exactly). Coordinates and winding are the engine's
// own, unconverted: ParseObj does not convert either. (A right-handed viewer shows the file
// mirrored, but with its faces still facing out.) Colours go after the position ("v x y z r g b"),
// which ParseObj ignores.
std::string WriteObj(const Mesh& mesh);

}  // namespace oto::procedural
