// Meshes built in code: every generator's output holds together (arrays, unit normals, texture
// coordinates in range), faces wind the way their normals point, closed shapes enclose their
// volume facing out with no gaps, textures read the right way round, and the operations keep all
// of that. OBJ text written here reads back through Mesh::ParseObj unchanged.
#include "engine/assets/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/EarMesh.h"
#include "engine/assets/Noise.h"

namespace oto {
namespace {

namespace pm = procedural;
constexpr float kPi = math::PI;

// Twice the signed area of a triangle in texture space, negative when it winds clockwise. For uv
// (0,0), (0,1), (1,0) it is 0 * 0 - 1 * 1 = -1. The argument t is the position of the first corner
// in the index list, so it goes up in threes, and the mesh must have texture coordinates.
float UvArea(const Mesh& m, size_t t) {
    const Vector2 a = m.uv[m.triangles[t]], b = m.uv[m.triangles[t + 1]], c = m.uv[m.triangles[t + 2]];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The face normal that the winding implies, not normalised: its length is twice the triangle's
// area, so zero means a degenerate triangle. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1), which
// makes clockwise the front when looking along +Z. As in UvArea, t is a position in the index
// list.
Vector3 Face(const Mesh& m, size_t t) {
    const Vector3 a = m.vertices[m.triangles[t]];
    return glm::cross(m.vertices[m.triangles[t + 1]] - a, m.vertices[m.triangles[t + 2]] - a);
}

// Edges used by other than exactly two faces, once coincident vertices are merged: a closed
// surface has none.
int OpenEdges(Mesh m) {
    // Works on the copy passed by value, as Weld changes its mesh. The last argument merges by
    // position even where normals or texture differ; otherwise a box, whose faces have separate
    // corners, would count as open along its edges.
    pm::Weld(m, 1e-4f, true);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = m.triangles[t + static_cast<size_t>(k)],
                                b = m.triangles[t + static_cast<size_t>((k + 1) % 3)];
            // The smaller index goes first, so an edge walked as 3 to 7 by one face and 7 to 3 by
            // its neighbour lands on the same key.
            ++uses[std::minmax(a, b)];
        }
    }
    int open = 0;
    // A count of 1 is a border; 3 or more means extra faces meet at the edge. Both count as faults
    // in a closed surface.
    for (const auto& [edge, count] : uses) open += count != 2;
    return open;
}

// Everything a generated mesh promises, whatever it is.
void ExpectSound(const Mesh& m, float uMax = 1.0f) {
    // Comes first because the loops below use the mesh's indices and arrays without further
    // checks. A failed ASSERT leaves this function but not the test that called it, which goes on
    // to its own checks.
    ASSERT_EQ(m.Validate(), "");
    ASSERT_FALSE(m.triangles.empty());
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "normal " << i;
        ASSERT_GE(m.uv[i].x, -1e-5f) << "uv " << i;
        // Shapes with a larger uMax may run past the right edge of the texture, so a triangle
        // across the seam can keep rising in u and need not jump back to 0.
        ASSERT_LE(m.uv[i].x, uMax + 1e-5f) << "uv " << i;
        ASSERT_GE(m.uv[i].y, -1e-5f) << "uv " << i;
        ASSERT_LE(m.uv[i].y, 1.0f + 1e-5f) << "uv " << i;
    }
    // Marks the vertices that some triangle refers to, so leftovers from a generator are caught at
    // the end.
    std::vector<bool> used(m.vertices.size(), false);
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        const Vector3 face = Face(m, t);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " has no area";
        for (size_t k = 0; k < 3; ++k) {
            // The winding agrees with every corner's normal.
            ASSERT_GT(glm::dot(face, m.normals[m.triangles[t + k]]), 0.0f)
                << "triangle " << t / 3 << " corner " << k;
            used[m.triangles[t + k]] = true;
        }
        // A front face's texture winds clockwise too (u right, v up): the picture is not mirrored.
        ASSERT_LE(UvArea(m, t), 1e-7f) << "triangle " << t / 3 << " mirrors its texture";
    }
    for (size_t i = 0; i < used.size(); ++i) ASSERT_TRUE(used[i]) << "vertex " << i << " is unused";
}

// One row of the generator table. The volume also selects the checks: 0 is an open shape and gets
// the soundness checks alone, a negative value is a closed shape with no volume given, tested for
// gaps and facing, and a positive value is compared as well. The tolerance is a fraction of the
// volume, not an absolute amount.
struct Shape {
    std::string name;
    std::function<Mesh()> make;
    // The enclosed volume of a closed shape (0 for an open one) and the tolerance to expect it in.
    float volume = 0;
    float tolerance = 0.02f;
    float uMax = 1.0f;
};

// Gives 2 * points corners, starting on +X and going counter-clockwise, with outer and inner radii
// taking turns. The first corner is not repeated at the end. Equal radii give a regular polygon,
// so Star(16, 2, 2) has 32 equal sides.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        out.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return out;
}

// The area of a star of `points` tips: 2 * points triangles from the centre.
float StarArea(int points, float outer, float inner) {
    // Each triangle has sides outer and inner with an angle of pi / points between them. Star(6,
    // 1, 0.45) gives 12 * 0.5 * 0.45 * sin(30 degrees) = 1.35.
    return static_cast<float>(points * 2) * 0.5f * outer * inner * std::sin(kPi / static_cast<float>(points));
}

// Built on the first call and then shared, so it is ready whenever the parameterised suite asks
// for its values, and the OBJ test walks the same list. Names end up in test names, so they must
// be unique and made of letters, digits or underscores.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> s;
        // The values after the maker are volume, tolerance and uMax, in the order the struct
        // declares them. A box is exact, 1 * 2 * 3 = 6, hence the tight tolerance.
        s.push_back({"Box", [] { return pm::Box({1, 2, 3}, 3); }, 6.0f, 1e-4f});
        // The 0.125 is the radius cubed. Flat facets cut inside a true sphere, so the mesh comes
        // out a little below 0.524; the default 2% leaves room for that.
        s.push_back({"UVSphere", [] { return pm::UVSphere(0.5f, 48, 24); }, 4.0f / 3.0f * kPi * 0.125f});
        s.push_back(
            {"IcoSphere", [] { return pm::IcoSphere(0.5f, 3); }, 4.0f / 3.0f * kPi * 0.125f, 0.02f, 1.5f});
        // Coarse spheres put seam copies and poles in the same triangles.
        s.push_back({"IcoSphereOnceDivided", [] { return pm::IcoSphere(0.5f, 1); }, -1, 0.02f, 1.5f});
        s.push_back({"IcoSphereUndivided", [] { return pm::IcoSphere(0.5f, 0); }, -1, 0.02f, 1.5f});
        // The height of 3 includes the caps, so the straight part is 3 - 2 * 0.5 = 2 long: about
        // 1.571 for it and 0.524 for the two half spheres.
        s.push_back({"Capsule", [] { return pm::Capsule(0.5f, 3.0f, 48, 12); },
                     kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f});
        // The height of 0.4 is less than the 1.0 that the caps need. The straight part has to come
        // out as nothing, not as a negative length, which leaves a whole sphere.
        s.push_back({"CapsuleShorterThanItsCaps", [] { return pm::Capsule(0.5f, 0.4f, 48, 12); },
                     4.0f / 3.0f * kPi * 0.125f});
        s.push_back({"Cylinder", [] { return pm::Cylinder(0.5f, 2.0f, 64); }, kPi * 0.25f * 2.0f});
        s.push_back({"Cone", [] { return pm::Cone(0.5f, 0.0f, 1.5f, 64); }, kPi * 0.25f * 1.5f / 3.0f});
        // The frustum formula, pi * h / 3 * (R * R + R * r + r * r), with R = 0.5 and r = 0.25:
        // about 0.458.
        s.push_back({"Frustum", [] { return pm::Cone(0.5f, 0.25f, 1.0f, 64); },
                     kPi * 1.0f / 3.0f * (0.25f + 0.125f + 0.0625f)});
        // No volume is given, so it stays 0 and the gap and volume checks are skipped.
        s.push_back({"OpenCylinder", [] { return pm::Cylinder(0.5f, 2.0f, 24, false); }});
        s.push_back({"Plane", [] { return pm::Plane(4, 2, 8, 4); }});
        // The volume is 2 * pi * pi * R * r * r with R = 1 and r = 0.25, about 1.234.
        s.push_back(
            {"Torus", [] { return pm::Torus(1.0f, 0.25f, 64, 32); }, 2.0f * kPi * kPi * 1.0f * 0.0625f});
        s.push_back({"CappedTube",
                     [] {
                         pm::TubeParams t;
                         t.points = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 1}};
                         t.radii = {0.2f, 0.3f, 0.25f, 0.2f};
                         t.smooth = true;
                         t.radialSegments = 24;
                         t.capStart = t.capEnd = true;
                         return pm::Tube(t);
                     },
                     -1});
        s.push_back({"InwardTube", [] {
                         pm::TubeParams t;
                         t.points = {{0, 0, 0}, {0, 0.3f, -3}, {0.2f, 0, -6}};
                         // Two radii for three points: the list does not have to match the point
                         // count.
                         t.radii = {1.5f, 1.3f};
                         t.smooth = true;
                         t.inward = true;
                         return pm::Tube(t);
                     }});
        s.push_back({"ClosedTube",
                     [] {
                         pm::TubeParams t;
                         // Five points spread round a full turn, the first not repeated at the
                         // end; the closed flag joins the last back to the first.
                         for (int i = 0; i < 5; ++i) {
                             const float a = 2 * kPi * static_cast<float>(i) / 5.0f;
                             t.points.emplace_back(std::cos(a) * 2, std::sin(a * 2) * 0.5f, std::sin(a) * 2);
                         }
                         t.smooth = true;
                         t.closed = true;
                         t.radii = {0.3f};
                         return pm::Tube(t);
                     },
                     -1});
        s.push_back({"Vase",
                     [] {
                         pm::LatheParams l;
                         // The profile starts and ends on the axis (x = 0), so turning it leaves
                         // no hole at the bottom or top, and the shape counts as closed without
                         // caps.
                         l.profile = {{0, -1}, {0.6f, -1}, {0.8f, -0.3f}, {0.3f, 0.6f}, {0.4f, 1}, {0, 1}};
                         return pm::Lathe(l);
                     },
                     -1});
        s.push_back({"HalfLathe", [] {
                         pm::LatheParams l;
                         // This profile stays off the axis and is turned through half a circle, so
                         // the result is an open sheet with no volume to check.
                         l.profile = {{0.5f, -1}, {0.7f, 0}, {0.4f, 1}};
                         l.startAngle = 90;
                         l.endAngle = 270;
                         return pm::Lathe(l);
                     }});
        s.push_back({"StarSweep",
                     [] {
                         pm::SweepParams w;
                         w.section = Star(5, 0.3f, 0.12f);
                         w.path = pm::CatmullRom({{0, 0, 0}, {0.5f, 1, 0}, {0, 2, 0.5f}}, 12);
                         w.capStart = w.capEnd = true;
                         return pm::Sweep(w);
                     },
                     -1});
        s.push_back({"StraightStarSweep",
                     [] {
                         pm::SweepParams w;
                         w.section = Star(5, 0.3f, 0.12f);
                         // A straight path keeps the section unchanged, so the volume is simply
                         // the star's area times the length of 2, about 0.2116, and can be held to
                         // a tight tolerance.
                         w.path = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
                         w.capStart = w.capEnd = true;
                         return pm::Sweep(w);
                     },
                     StarArea(5, 0.3f, 0.12f) * 2.0f, 1e-3f});
        s.push_back({"ExtrudedFrameWithTwoHoles",
                     [] {
                         // The first hole is listed counter-clockwise and the second clockwise, so
                         // both directions must be accepted. The face is 4 * 2 = 8 less two unit
                         // squares, and with a depth of 0.5 the volume is 3.
                         return pm::Extrude({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0.5f,
                                            {{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}},
                                             {{2.5f, 0.5f}, {2.5f, 1.5f}, {3.5f, 1.5f}, {3.5f, 0.5f}}});
                     },
                     (8.0f - 2.0f) * 0.5f, 1e-4f});
        s.push_back({"ExtrudedStar", [] { return pm::Extrude(Star(6, 1.0f, 0.45f), 0.3f); },
                     StarArea(6, 1.0f, 0.45f) * 0.3f, 1e-4f});
        s.push_back({"Blob", [] { return pm::Blob({}); }, -1, 0.02f, 1.5f});
        s.push_back({"FlatBlob",
                     [] {
                         pm::BlobParams b;
                         b.flatBase = true;
                         b.seed = 9;
                         return pm::Blob(b);
                     },
                     -1, 0.02f, 1.5f});
        // Entered without a volume, so the ear meshes are held to the soundness checks but not to
        // being closed.
        s.push_back({"EarOuter", [] { return pm::EarOuterMesh(); }});
        s.push_back({"EarCanal", [] { return pm::EarCanalMesh(); }});
        return s;
    }();
    return shapes;
}

class GeneratorTest : public testing::TestWithParam<Shape> {};

// Soundness comes first, then gaps, then the sign of the volume, then its size. The sign says
// which way the faces point, but the sum means little unless the surface is closed.
TEST_P(GeneratorTest, IsSoundAndClosedShapesEncloseTheirVolumeFacingOut) {
    const Shape& shape = GetParam();
    const Mesh m = shape.make();
    ExpectSound(m, shape.uMax);
    if (shape.volume == 0) return;
    EXPECT_EQ(OpenEdges(m), 0) << "a closed shape has a gap";
    const float volume = pm::SignedVolume(m);
    EXPECT_GT(volume, 0.0f) << "the faces face in";
    // Shapes marked -1 stop here, after the checks for gaps and for facing out.
    if (shape.volume > 0) {
        EXPECT_NEAR(volume, shape.volume, shape.volume * shape.tolerance);
    }
}

// The generator's name becomes the test's suffix, so a failure names the shape and not a row
// number.
INSTANTIATE_TEST_SUITE_P(Generators, GeneratorTest, testing::ValuesIn(Shapes()),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST(ProceduralMeshTest, PrimitivesHaveTheirSizeAndAxes) {
    const Bounds box = pm::Box({1, 2, 3}).bounds();
    EXPECT_EQ(box.size(), Vector3(1, 2, 3));
    EXPECT_EQ(box.center, Vector3(0));
    // Along Y, the height including the caps.
    EXPECT_NEAR(pm::Capsule(0.5f, 3.0f).bounds().size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(pm::Capsule(0.5f, 3.0f).bounds().size().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pm::Cylinder(0.5f, 2.0f).bounds().size().y, 2.0f, 1e-5f);
    // The plane faces up, its u along +X and v along +Z.
    const Mesh plane = pm::Plane(4, 2, 2, 2);
    // For a plane 4 wide and 2 deep, x from -2 to 2 maps to u from 0 to 1, and z from -1 to 1 to v
    // from 0 to 1.
    for (size_t i = 0; i < plane.vertices.size(); ++i) {
        EXPECT_EQ(plane.normals[i], Vector3(0, 1, 0));
        EXPECT_NEAR(plane.uv[i].x, plane.vertices[i].x / 4 + 0.5f, 1e-6f);
        EXPECT_NEAR(plane.uv[i].y, plane.vertices[i].z / 2 + 0.5f, 1e-6f);
    }
    // The box's front (facing -Z, toward a camera looking along +Z) shows its texture upright
    // with u to the right (+X).
    const Mesh cube = pm::Box();
    for (size_t i = 0; i < cube.vertices.size(); ++i) {
        // Skips the vertices of the other five faces. An exact comparison is enough, as the
        // front's normals are expected to be exactly (0, 0, -1).
        if (cube.normals[i] != Vector3(0, 0, -1)) continue;
        EXPECT_NEAR(cube.uv[i].x, cube.vertices[i].x + 0.5f, 1e-6f);
        EXPECT_NEAR(cube.uv[i].y, cube.vertices[i].y + 0.5f, 1e-6f);
    }
}

TEST(ProceduralMeshTest, CatmullRomPassesThroughItsPointsAndClosesOnItself) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 0}, {1.1f, 2, 0}, {4, 0, 1}};
    const std::vector<Vector3> open = pm::CatmullRom(points, 5);
    // Three spans of 5 steps plus the last point make 16. The closed curve below has a fourth span
    // back to the start and does not repeat the first point: 4 * 5 = 20. In both, input point i
    // sits at index i * 5.
    ASSERT_EQ(open.size(), 16u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_LT(glm::length(open[i * 5] - points[i]), 1e-5f) << i;
    const std::vector<Vector3> closed = pm::CatmullRom(points, 5, true);
    ASSERT_EQ(closed.size(), 20u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_LT(glm::length(closed[i * 5] - points[i]), 1e-5f) << i;
    // Centripetal: close points do not make the curve loop or overshoot far.
    for (const Vector3& p : open) EXPECT_LT(p.y, 2.3f);
}

TEST(ProceduralMeshTest, TubeFramesDoNotTwistAlongABend) {
    // A quarter circle in the XZ plane: a frame that started pointing up stays up, so the seam
    // (u = 0) runs along the top all the way.
    pm::TubeParams t;
    for (int i = 0; i <= 8; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / 8.0f;
        t.points.emplace_back(std::cos(a) * 3, 0, std::sin(a) * 3);
    }
    t.radii = {0.5f};
    t.radialSegments = 12;
    const Mesh m = pm::Tube(t);
    // Counts the vertices with u = 0 exactly. Each of the 9 rings should have one, as the copy at
    // the other side of the seam has u = 1. Without the count, the loop would also pass if it
    // matched nothing.
    int seams = 0;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        if (m.uv[i].x != 0.0f) continue;
        ++seams;
        // The path lies at y = 0 and the radius is 0.5, so a seam on top is at y = 0.5. A frame
        // that turned along the bend would move it down the side.
        EXPECT_NEAR(m.vertices[i].y, 0.5f, 1e-4f) << "at v = " << m.uv[i].y;
    }
    EXPECT_EQ(seams, 9);
}

TEST(ProceduralMeshTest, TubeTextureFollowsArcLength) {
    // Points bunched at one end: v still grows with distance, not with the point count.
    pm::TubeParams t;
    t.points = {{0, 0, 0}, {0, 0, 0.1f}, {0, 0, 0.2f}, {0, 0, 10}};
    t.radii = {1};
    Mesh m = pm::Tube(t);
    // The second point, at z = 0.1, must get v = 0.01; spacing v by point count would give it 1/3.
    for (size_t i = 0; i < m.vertices.size(); ++i) EXPECT_NEAR(m.uv[i].y, m.vertices[i].z / 10, 1e-5f);
    // With a length set, v counts repeats of that length and is no longer fitted to 0..1: the far
    // end, at z = 10, gets v = 5.
    t.uvLength = 2;
    m = pm::Tube(t);
    for (size_t i = 0; i < m.vertices.size(); ++i) EXPECT_NEAR(m.uv[i].y, m.vertices[i].z / 2, 1e-5f);
}

TEST(ProceduralMeshTest, InwardTubeFacesItsAxis) {
    pm::TubeParams t;
    t.points = {{0, 0, 0}, {0, 0, -5}};
    t.radii = {1.5f, 1.0f};
    t.inward = true;
    const Mesh m = pm::Tube(t);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        // The tube runs along the Z axis, so the way to the axis is back along x and y with no z
        // part.
        const Vector3 toAxis(-m.vertices[i].x, -m.vertices[i].y, 0);
        // The radius falls by 0.5 over a length of 5, a slope of 0.1. That tilts the normal to a
        // dot product of about 0.995 and a z of about 0.1, which is why the limit is 0.99 and not
        // 1.
        EXPECT_GT(glm::dot(m.normals[i], glm::normalize(toAxis)), 0.99f) << i;
    }
    // Narrowing toward -Z, so the wall also leans to face back toward +Z a little.
    EXPECT_GT(m.normals[0].z, 0.05f);
}

TEST(ProceduralMeshTest, TriangulateCoversThePolygonMinusItsHolesClockwise) {
    struct Case {
        std::string name;
        std::vector<Vector2> outline;
        std::vector<std::vector<Vector2>> holes;
        float area;
    };
    // Outlines are given in both directions, yet the triangles must come out clockwise for each.
    // The areas are worked out by hand: the L is 4 - 1 = 3, and the last case is 6 * 3 less two
    // unit holes, 16.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, 1},
        {"clockwise L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, {}, 3},
        {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, {}, 4},
        {"star", Star(7, 1, 0.3f), {}, StarArea(7, 1, 0.3f)},
        {"ring", Star(16, 2, 2), {Star(8, 1, 1)}, StarArea(16, 2, 2) - StarArea(8, 1, 1)},
        {"two holes side by side",
         {{0, 0}, {6, 0}, {6, 3}, {0, 3}},
         {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {{4, 1}, {5, 1}, {5, 2}, {4, 2}}},
         16},
    };
    for (const Case& c : cases) {
        // The returned indices count through the outline first and then each hole in turn, so the
        // points are joined in that same order before being looked up.
        std::vector<Vector2> points = c.outline;
        for (const auto& h : c.holes) points.insert(points.end(), h.begin(), h.end());
        const std::vector<std::uint32_t> tris = pm::Triangulate(c.outline, c.holes);
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        float area = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vector2 a = points[tris[t]], b = points[tris[t + 1]], d = points[tris[t + 2]];
            const float signedArea = 0.5f * ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
            EXPECT_LT(signedArea, 0.0f) << c.name << " triangle " << t / 3;
            // Clockwise triangles have negative area, so subtracting adds up their size. A gap
            // would lower the total, while an overlap or a filled hole would raise it.
            area -= signedArea;
        }
        EXPECT_NEAR(area, c.area, 1e-4f * c.area) << c.name;
    }
}

TEST(ProceduralMeshTest, BlobsAreSeeded) {
    pm::BlobParams p;
    p.seed = 5;
    const Mesh a = pm::Blob(p);
    const Mesh b = pm::Blob(p);
    // Compared exactly: the same seed must give the same floats, not merely a similar shape.
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.normals, b.normals);
    p.seed = 6;
    EXPECT_NE(pm::Blob(p).vertices, a.vertices);
    // The noise moves the surface by about the roughness, no more.
    for (const Vector3& v : a.vertices) {
        // The 0.5 is the radius these bounds are written for, since the test leaves the size at
        // its default. Changing that default means changing both bounds.
        EXPECT_GT(glm::length(v), 0.5f * (1 - p.roughness) - 1e-4f);
        EXPECT_LT(glm::length(v), 0.5f * (1 + p.roughness) + 1e-4f);
    }
}

TEST(ProceduralMeshTest, FlatBlobSitsOnItsBase) {
    pm::BlobParams p;
    p.flatBase = true;
    p.baseDirection = {0, 0, 1};
    // This height gives a cut at z = 0.1, as the checks below expect, so it is a fraction of the
    // 0.5 radius and not a distance.
    p.baseHeight = 0.2f;
    const Mesh m = pm::Blob(p);
    int onBase = 0;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        EXPECT_LE(m.vertices[i].z, 0.1f + 1e-5f);
        // The base is a flat face with its own crisp normals.
        if (m.vertices[i].z > 0.1f - 1e-5f && m.normals[i].z > 0.999f) ++onBase;
    }
    // Guards against a blob that stays below the cut and so meets the height limit without having
    // a base at all.
    EXPECT_GT(onBase, 20);
}

TEST(ProceduralMeshTest, NoiseIsSmoothSeededAndBounded) {
    // Started the wrong way round, so that the first sample sets both.
    float lo = 1, hi = -1;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 p(static_cast<float>(i) * 0.173f, static_cast<float>(i % 37) * 0.31f,
                        static_cast<float>(i % 11) * 0.57f);
        const float v = Noise::Gradient(p, 3);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // A second call with the same point and seed must give exactly the same value, so the
        // noise cannot depend on earlier calls.
        EXPECT_EQ(v, Noise::Gradient(p, 3));
        // A step of 0.001 may change the value by no more than 0.01, which would catch jumps at
        // cell borders.
        EXPECT_NEAR(Noise::Gradient(p + Vector3(1e-3f, 0, 0), 3), v, 0.01f);
        EXPECT_LE(std::abs(Noise::Fractal(p, 3, 4)), 1.0f);
    }
    // The noise must really swing both ways; a function that returned 0 throughout would pass the
    // checks in the loop.
    EXPECT_LT(lo, -0.3f);
    EXPECT_GT(hi, 0.3f);
    // Gradient noise is zero at whole-number points whatever the seed. That is why the seeds are
    // compared at half-way points on the next line.
    EXPECT_EQ(Noise::Gradient({2, 3, 4}, 3), 0.0f);
    EXPECT_NE(Noise::Gradient({2.5f, 3.5f, 4.5f}, 3), Noise::Gradient({2.5f, 3.5f, 4.5f}, 4));
}

TEST(ProceduralMeshTest, MirroringTransformKeepsTheFrontOutside) {
    Mesh m = pm::Capsule();
    // The -1 in the scale mirrors the mesh, which reverses the winding as seen from outside. The
    // indices have to be swapped to match, or the normals and the faces would disagree in the loop
    // below.
    pm::TransformMesh(m, math::TRS({1, 2, 3}, math::Euler(10, 20, 30), {-1, 2, 1}));
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) ASSERT_GT(glm::dot(Face(m, t), m.normals[m.triangles[t + k]]), 0.0f);
    }
    // The scale multiplies volume by 1 * 2 * 1 = 2. The sign must stay positive in spite of the
    // mirroring.
    EXPECT_NEAR(pm::SignedVolume(m), pm::SignedVolume(pm::Capsule()) * 2.0f, 1e-3f);
    // A unit box stretched to 2 along x and moved to x = 5 runs from 4 to 6, with y and z
    // unchanged.
    const Bounds b = pm::ComputeBounds(pm::Box(), math::TRS({5, 0, 0}, math::Identity(), {2, 1, 1}));
    EXPECT_EQ(b.min(), Vector3(4, -0.5f, -0.5f));
    EXPECT_EQ(b.max(), Vector3(6, 0.5f, 0.5f));
}

TEST(ProceduralMeshTest, MergeOffsetsIndicesAndFillsMissingAttributes) {
    // Has positions and triangles but no normals, texture or colours, so the merge has to supply
    // all three.
    Mesh bare;
    bare.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    bare.triangles = {0, 1, 2};
    Mesh coloured = pm::Box();
    pm::FillColor(coloured, Color::red);
    const Mesh merged =
        pm::Merge({{&coloured, Matrix4(1)}, {&bare, math::TRS({0, 0, 5}, math::Identity(), math::kOne)}});
    ASSERT_EQ(merged.Validate(), "");
    ASSERT_EQ(merged.vertices.size(), coloured.vertices.size() + 3);
    ASSERT_EQ(merged.colors.size(), merged.vertices.size());
    ASSERT_EQ(merged.uv.size(), merged.vertices.size());
    ASSERT_EQ(merged.normals.size(), merged.vertices.size());
    // The second mesh's vertices follow the first's, so its index 0 becomes this value and its
    // last index, 2, becomes first + 2.
    const auto first = static_cast<std::uint32_t>(coloured.vertices.size());
    EXPECT_EQ(merged.triangles.back(), first + 2);
    EXPECT_EQ(merged.vertices[first], Vector3(0, 0, 5));
    EXPECT_EQ(merged.colors[0], Color::red);
    // Defaults for the mesh that lacked them: white leaves a tint unchanged, and texture
    // coordinates are zero.
    EXPECT_EQ(merged.colors[first], Color::white);
    EXPECT_EQ(merged.uv[first], Vector2(0));
    // Worked out from the winding: (0,1,0) cross (1,0,0) points along -Z.
    EXPECT_EQ(merged.normals[first], Vector3(0, 0, -1));
}

TEST(ProceduralMeshTest, WeldAndNormalsWithACrease) {
    Mesh box = pm::Box({2, 2, 2});
    Mesh seams = box;
    pm::Weld(seams);
    EXPECT_EQ(seams.vertices.size(), 24u) << "the faces differ in normals and texture, so they stay apart";
    // Merging by position alone brings the 6 * 4 = 24 vertices down to the 8 corners. The 12
    // triangles stay, so there are still 36 indices.
    pm::Weld(box, 1e-4f, true);
    ASSERT_EQ(box.vertices.size(), 8u);
    EXPECT_EQ(box.triangles.size(), 36u);
    EXPECT_EQ(OpenEdges(box), 0);

    pm::RecalculateNormals(box);
    ASSERT_EQ(box.vertices.size(), 8u);
    // Three faces meet at each corner, and the smooth normal must be the exact diagonal. A face
    // that touches the corner with two triangles may therefore not weigh more than one that
    // touches it with a single triangle.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_LT(glm::length(box.normals[i] - glm::normalize(box.vertices[i])), 1e-5f);
    // Neighbouring faces of a box differ by 90 degrees, more than the 60 allowed, so the shared
    // corners are split again into 24 and each face gets its own flat normal.
    pm::RecalculateNormals(box, 60.0f);
    ASSERT_EQ(box.vertices.size(), 24u);
    for (size_t t = 0; t < box.triangles.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k)
            EXPECT_LT(glm::length(box.normals[box.triangles[t + k]] - glm::normalize(Face(box, t))), 1e-5f);
    }
}

TEST(ProceduralMeshTest, FlipTurnsInsideOutAndKeepsTexturesReadable) {
    Mesh m = pm::UVSphere();
    const float volume = pm::SignedVolume(m);
    pm::Flip(m);
    EXPECT_NEAR(pm::SignedVolume(m), -volume, 1e-6f);
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        // Turning the surface round takes both the winding and the normals; changing one alone
        // would make this product negative.
        for (size_t k = 0; k < 3; ++k) ASSERT_GT(glm::dot(Face(m, t), m.normals[m.triangles[t + k]]), 0.0f);
        // Reversing the winding also mirrors the picture, so the texture coordinates must be
        // turned to match for this to hold.
        ASSERT_LE(UvArea(m, t), 1e-7f);
    }
}

TEST(ProceduralMeshTest, GradientColoursRunAlongTheLine) {
    Mesh m = pm::Box({1, 4, 1});
    // The box reaches y = -2 and 2, beyond both ends of the line, so its vertices take the end
    // colours exactly.
    pm::GradientColor(m, Color::black, Color::white, {0, -1, 0}, {0, 1, 0});
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const float expected = m.vertices[i].y > 0 ? 1.0f : 0.0f;  // clamped beyond the ends
        EXPECT_EQ(m.colors[i], (Color{expected, expected, expected, 1})) << i;
    }
    // Now the line spans the whole height, and the blend is y / 4 + 0.5: 0 at the bottom and 1 at
    // the top.
    pm::GradientColor(m, Color::black, Color::white, {0, -2, 0}, {0, 2, 0});
    for (size_t i = 0; i < m.vertices.size(); ++i)
        EXPECT_NEAR(m.colors[i].r, m.vertices[i].y / 4 + 0.5f, 1e-6f);
}

// ---- OBJ ----

void ExpectSameCorners(const Mesh& a, const Mesh& b) {
    // Meshes are compared corner by corner through their triangles, because the reader may number
    // its vertices in another order. The array sizes must still agree, so no vertex may be split
    // or merged on the way.
    ASSERT_EQ(a.triangles.size(), b.triangles.size());
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    ASSERT_EQ(a.uv.size(), b.uv.size());
    for (size_t c = 0; c < a.triangles.size(); ++c) {
        const std::uint32_t i = a.triangles[c], j = b.triangles[c];
        ASSERT_EQ(a.vertices[i], b.vertices[j]) << "corner " << c;
        ASSERT_EQ(a.normals[i], b.normals[j]) << "corner " << c;
        // Normals are required on both sides, but texture coordinates may be absent from both.
        if (!a.uv.empty()) {
            ASSERT_EQ(a.uv[i], b.uv[j]) << "corner " << c;
        }
    }
}

TEST(ProceduralMeshTest, ObjReadsBackExactly) {
    for (const Shape& shape : Shapes()) {
        const Mesh m = shape.make();
        // The corners are compared for equality afterwards, so the text must carry enough digits
        // to give back the same floats.
        const auto back = Mesh::ParseObj(pm::WriteObj(m), shape.name);
        ASSERT_NE(back, nullptr) << shape.name;
        ExpectSameCorners(m, *back);
        if (shape.volume != 0) {
            EXPECT_FLOAT_EQ(pm::SignedVolume(*back), pm::SignedVolume(m)) << shape.name;
        }
    }
}

TEST(ProceduralMeshTest, ObjWithoutNormalsOrTexture) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0.25f}};
    m.triangles = {0, 1, 2, 2, 1, 3};
    const std::string text = pm::WriteObj(m);
    // OBJ counts vertices from 1, so the triangle 0, 1, 2 is written as 1 2 3. With no normals or
    // texture there are no slashes.
    EXPECT_NE(text.find("f 1 2 3\n"), std::string::npos);
    const auto back = Mesh::ParseObj(text, "bare");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->vertices, m.vertices);
    EXPECT_EQ(back->triangles, m.triangles);
    EXPECT_TRUE(back->uv.empty());
    // ParseObj makes the normals from the faces, the way the winding says: toward -Z here.
    EXPECT_LT(back->normals[0].z, -0.99f);
}

TEST(ProceduralMeshTest, ObjCarriesColoursAfterThePosition) {
    Mesh m = pm::Box();
    pm::FillColor(m, Color{0.25f, 0.5f, 1, 1});
    const std::string text = pm::WriteObj(m);
    // The three colour channels follow the position on the vertex line and alpha is not written,
    // so this test uses an alpha of 1.
    EXPECT_NE(text.find("v -0.5 -0.5 -0.5 0.25 0.5 1\n"), std::string::npos);
    const auto back = Mesh::ParseObj(text, "coloured");
    ASSERT_NE(back, nullptr);
    ExpectSameCorners(m, *back);
    // The colours come back with their vertices (the ear's shading lives in them).
    ASSERT_EQ(back->colors.size(), back->vertices.size());
    for (const Color& c : back->colors) EXPECT_EQ(c, (Color{0.25f, 0.5f, 1, 1}));
    // Without colour words every vertex reads white only when some vertex has a colour; a file
    // with none keeps the list empty.
    const auto plain = Mesh::ParseObj("v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n", "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->colors.empty());
}

}  // namespace
}  // namespace oto
