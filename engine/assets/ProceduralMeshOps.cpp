// Operations on finished meshes: combining, transforming, normals, colours, welding, measuring.
#include "engine/assets/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <compare>

namespace oto::procedural {
namespace {

// For each vertex, the first vertex within tolerance of it that `same` accepts (itself when none).
template <typename Same>
std::vector<std::uint32_t> FindTwins(const Mesh& m, float tolerance, Same same) {
    // Cells twice the tolerance wide: a twin lies in one of the 2 x 2 x 2 cells nearest the point.
    const float cell = std::max(tolerance, 1e-7f) * 2.0f;
    // Ordered by cell, then index: a cell's entries lie together with their indices rising, and a
    // key with index 0 finds the first of them.
    struct Entry {
        std::int64_t x, y, z;
        std::uint32_t index;
        auto operator<=>(const Entry&) const = default;
    };
    const size_t n = m.vertices.size();
    std::vector<Entry> sorted(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Vector3 c = glm::floor(m.vertices[i] / cell);
        sorted[i] = {static_cast<std::int64_t>(c.x), static_cast<std::int64_t>(c.y),
                     static_cast<std::int64_t>(c.z), i};
    }
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint32_t> twin(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Vector3& p = m.vertices[i];
        const Vector3 f = p / cell;
        const Vector3 base = glm::floor(f);
        twin[i] = i;
        for (int corner = 0; corner < 8; ++corner) {
            // Steps toward the nearer neighbour on the chosen axes. With tolerance 0.5 the cells
            // are 1 wide; x = 2.3 looks in cells 2 and 1, which cover all of 1.8 to 2.8.
            auto step = [&](int axis) -> std::int64_t {
                if (!(corner & (1 << axis))) return 0;
                return f[axis] - base[axis] < 0.5f ? -1 : 1;
            };
            const Entry key{static_cast<std::int64_t>(base.x) + step(0),
                            static_cast<std::int64_t>(base.y) + step(1),
                            static_cast<std::int64_t>(base.z) + step(2), 0};
            // Indices rise within a cell, so the search stops once it can no longer beat the
            // lowest twin so far. Starting from i, only earlier vertices qualify.
            for (auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
                 it != sorted.end() && it->x == key.x && it->y == key.y && it->z == key.z &&
                 it->index < twin[i];
                 ++it) {
                const std::uint32_t j = it->index;
                // Only a vertex that is its own twin is accepted, so one lookup gives the final
                // vertex and there are no chains. At x = 0, 0.8 and 1.6 with tolerance 1, the
                // twins are 0, 0 and 2.
                if (twin[j] == j && glm::length(m.vertices[j] - p) <= tolerance && same(j, i)) {
                    twin[i] = j;
                    break;
                }
            }
        }
    }
    return twin;
}

}  // namespace

// The part is copied before anything changes, so it stays untouched and a mesh can even be
// appended to itself.
void Append(Mesh& into, const Mesh& part, const Matrix4& transform) {
    Mesh copy = part;
    TransformMesh(copy, transform);
    const bool intoEmpty = into.vertices.empty();
    // An attribute that either side has is filled in on the other, with computed normals, zero
    // texture coordinates or white, to keep the arrays in step with the vertices. An empty target
    // has no say, so the first part decides.
    const bool wantNormals = !copy.normals.empty() || (!intoEmpty && !into.normals.empty());
    const bool wantUv = !copy.uv.empty() || (!intoEmpty && !into.uv.empty());
    const bool wantColors = !copy.colors.empty() || (!intoEmpty && !into.colors.empty());
    for (Mesh* mesh : {&into, &copy}) {
        if (wantNormals && mesh->normals.size() != mesh->vertices.size()) mesh->RecalculateNormals();
        if (wantUv) mesh->uv.resize(mesh->vertices.size(), Vector2(0));
        if (wantColors) mesh->colors.resize(mesh->vertices.size(), Color::white);
    }
    const auto offset = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), copy.vertices.begin(), copy.vertices.end());
    into.normals.insert(into.normals.end(), copy.normals.begin(), copy.normals.end());
    into.uv.insert(into.uv.end(), copy.uv.begin(), copy.uv.end());
    into.colors.insert(into.colors.end(), copy.colors.begin(), copy.colors.end());
    for (std::uint32_t i : copy.triangles) into.triangles.push_back(i + offset);
    into.MarkModified();
}

Mesh Merge(const std::vector<MeshPart>& parts) {
    Mesh m;
    m.name = "Merged";
    for (const MeshPart& part : parts) {
        if (part.mesh) Append(m, *part.mesh, part.transform);
    }
    return m;
}

void TransformMesh(Mesh& mesh, const Matrix4& transform) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (Vector3& p : mesh.vertices) p = math::MultiplyPoint3x4(transform, p);
    for (Vector3& n : mesh.normals) n = math::SafeNormalize(normalMatrix * n);
    // A mirroring transform turns the winding inside out; swapping two corners turns it back.
    if (glm::determinant(linear) < 0) {
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
    }
    mesh.MarkModified();
}

// Gives each corner the average of the face normals around its position that lie within
// smoothingAngle of its own face, then splits vertices whose corners disagree. Triangles keep
// their order, but vertices may be added or removed, so vertex indices held elsewhere do not
// survive the call.
void RecalculateNormals(Mesh& mesh, float smoothingAngle) {
    const size_t corners = mesh.triangles.size() / 3 * 3;
    // Each face counts by its angle at the corner, so that the way quads are split into
    // triangles does not tilt the normals.
    std::vector<Vector3> face(corners / 3);
    std::vector<float> angle(corners);
    for (size_t t = 0; t < corners / 3; ++t) {
        const Vector3 p[3] = {mesh.vertices[mesh.triangles[t * 3]], mesh.vertices[mesh.triangles[t * 3 + 1]],
                              mesh.vertices[mesh.triangles[t * 3 + 2]]};
        face[t] = math::SafeNormalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int k = 0; k < 3; ++k) {
            const Vector3 e1 = math::SafeNormalize(p[(k + 1) % 3] - p[k]);
            const Vector3 e2 = math::SafeNormalize(p[(k + 2) % 3] - p[k]);
            // Rounding can take the dot product of two unit vectors just past 1, where acos gives
            // NaN.
            angle[t * 3 + static_cast<size_t>(k)] = std::acos(std::clamp(glm::dot(e1, e2), -1.0f, 1.0f));
        }
    }
    // The corners around each place, across seams.
    const std::vector<std::uint32_t> place =
        FindTwins(mesh, 1e-5f * std::max(1.0f, glm::length(mesh.bounds().extents)),
                  [](std::uint32_t, std::uint32_t) { return true; });
    // Corners grouped by place: those of place v are at aroundStart[v] .. aroundStart[v + 1].
    std::vector<std::uint32_t> aroundStart(mesh.vertices.size() + 1, 0), around(corners);
    // Counts go one slot late so that the running sum turns them into starts: places with 2, 0 and
    // 3 corners give 0, 2, 0, 3 and then 0, 2, 2, 5.
    for (size_t c = 0; c < corners; ++c) ++aroundStart[place[mesh.triangles[c]] + 1];
    for (size_t v = 0; v < mesh.vertices.size(); ++v) aroundStart[v + 1] += aroundStart[v];
    {
        // A copy of the starts moves along as corners are placed; aroundStart itself is still
        // needed below.
        std::vector<std::uint32_t> fill(aroundStart.begin(), aroundStart.end() - 1);
        for (size_t c = 0; c < corners; ++c)
            around[fill[place[mesh.triangles[c]]]++] = static_cast<std::uint32_t>(c);
    }
    const float cosLimit = std::cos(std::clamp(smoothingAngle, 0.0f, 180.0f) * math::Deg2Rad);

    // A vertex keeps its place in the arrays for the first normal its corners ask for; corners
    // across a crease get copies at the end.
    const size_t original = mesh.vertices.size();
    // The vertices standing in for each original one, each with a different normal; the first is
    // the original itself.
    std::vector<std::vector<std::uint32_t>> variants(original);
    mesh.normals.resize(original);
    const bool hasUv = mesh.uv.size() == original;
    const bool hasColors = mesh.colors.size() == original;
    for (size_t c = 0; c < corners; ++c) {
        const std::uint32_t v = mesh.triangles[c];
        const Vector3 own = face[c / 3];
        Vector3 sum(0);
        for (std::uint32_t k = aroundStart[place[v]]; k < aroundStart[place[v] + 1]; ++k) {
            const std::uint32_t other = around[k];
            const Vector3& f = face[other / 3];
            // A corner of a face without a normal has nothing to compare with and takes every face
            // around it. The slack keeps coplanar faces together at an angle of 0.
            if (smoothingAngle >= 180.0f || own == Vector3(0) || glm::dot(own, f) >= cosLimit - 1e-6f) {
                sum += f * angle[other];
            }
        }
        Vector3 n = math::SafeNormalize(sum);
        // Opposite faces can cancel out, so the corner falls back to its own face, then to
        // straight up.
        if (n == Vector3(0)) n = own != Vector3(0) ? own : Vector3(0, 1, 0);
        std::uint32_t chosen = v;
        bool found = false;
        for (std::uint32_t candidate : variants[v]) {
            // Exact comparison is enough: corners that gather the same faces add them in the same
            // order and get identical sums.
            if (mesh.normals[candidate] == n) {
                chosen = candidate;
                found = true;
                break;
            }
        }
        if (!found) {
            if (!variants[v].empty()) {
                chosen = static_cast<std::uint32_t>(mesh.vertices.size());
                mesh.vertices.push_back(mesh.vertices[v]);
                mesh.normals.emplace_back();
                if (hasUv) mesh.uv.push_back(mesh.uv[v]);
                if (hasColors) mesh.colors.push_back(mesh.colors[v]);
            }
            mesh.normals[chosen] = n;
            variants[v].push_back(chosen);
        }
        mesh.triangles[c] = chosen;
    }
    RemoveUnusedVertices(mesh);
    mesh.MarkModified();
}

// Mirroring u along with the winding and normals keeps a texture from reading backwards on the new
// front.
void Flip(Mesh& mesh) {
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
    for (Vector3& n : mesh.normals) n = -n;
    for (Vector2& uv : mesh.uv) uv.x = 1.0f - uv.x;
    mesh.MarkModified();
}

void FillColor(Mesh& mesh, const Color& color) {
    mesh.colors.assign(mesh.vertices.size(), color);
    mesh.MarkModified();
}

void GradientColor(Mesh& mesh, const Color& from, const Color& to, const Vector3& start, const Vector3& end) {
    const Vector3 axis = end - start;
    const float lengthSq = glm::dot(axis, axis);
    mesh.colors.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The position along the axis, 0 at start and 1 at end: from y = 0 to y = 4, a vertex at y
        // = 1 gets 4 / 16 = 0.25. Equal ends give `from` everywhere.
        const float t = lengthSq > 0 ? glm::dot(mesh.vertices[i] - start, axis) / lengthSq : 0.0f;
        mesh.colors[i] = Color::Lerp(from, to, t);
    }
    mesh.MarkModified();
}

// Merged vertices keep the data of the lowest index among them. With positionsOnly, differing
// normals, texture coordinates and colours of the others are lost.
void Weld(Mesh& mesh, float tolerance, bool positionsOnly) {
    const bool hasN = mesh.normals.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasC = mesh.colors.size() == mesh.vertices.size();
    const std::vector<std::uint32_t> twin = FindTwins(mesh, tolerance, [&](std::uint32_t a, std::uint32_t b) {
        if (positionsOnly) return true;
        if (hasN && glm::dot(mesh.normals[a], mesh.normals[b]) < 0.9999f) return false;
        if (hasUv && glm::length(mesh.uv[a] - mesh.uv[b]) > 1e-5f) return false;
        if (hasC) {
            const Color d = mesh.colors[a] - mesh.colors[b];
            if (std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b), std::abs(d.a)}) > 1e-4f) return false;
        }
        return true;
    });
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.triangles.size());
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::uint32_t a = twin[mesh.triangles[t]], b = twin[mesh.triangles[t + 1]],
                            c = twin[mesh.triangles[t + 2]];
        // A triangle whose corners have merged has no area left.
        if (a != b && b != c && a != c) kept.insert(kept.end(), {a, b, c});
    }
    mesh.triangles = std::move(kept);
    RemoveUnusedVertices(mesh);
}

// Marks the used vertices, then numbers them in their old order: if 0, 2 and 4 of five are used,
// they become 0, 1 and 2.
void RemoveUnusedVertices(Mesh& mesh) {
    constexpr auto kUnused = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> remap(mesh.vertices.size(), kUnused);
    for (std::uint32_t i : mesh.triangles) {
        if (i < remap.size()) remap[i] = 0;
    }
    std::uint32_t next = 0;
    for (std::uint32_t& r : remap) {
        if (r != kUnused) r = next++;
    }
    if (next == mesh.vertices.size()) return;
    auto compact = [&](auto& values) {
        // Measured against remap, which keeps the old count after the vertices have shrunk. An
        // array of another length, such as an absent attribute, is left alone.
        if (values.size() != remap.size()) return;
        for (size_t i = 0; i < remap.size(); ++i) {
            // A new index is never above the old one, so moving forward in place overwrites no
            // value still to be read.
            if (remap[i] != kUnused) values[remap[i]] = values[i];
        }
        values.resize(next);
    };
    compact(mesh.vertices);
    compact(mesh.normals);
    compact(mesh.uv);
    compact(mesh.colors);
    for (std::uint32_t& i : mesh.triangles) i = remap[i];
    mesh.MarkModified();
}

// Transforms every vertex instead of the corners of a box, so the result stays tight under
// rotation.
Bounds ComputeBounds(const Mesh& mesh, const Matrix4& transform) {
    if (mesh.vertices.empty()) return {};
    Vector3 lo = math::MultiplyPoint3x4(transform, mesh.vertices[0]);
    Vector3 hi = lo;
    for (const Vector3& v : mesh.vertices) {
        const Vector3 p = math::MultiplyPoint3x4(transform, v);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

// Sums the signed tetrahedra between the origin and each triangle; for a closed mesh the parts
// outside cancel, and the sum is positive when the faces point outward. The triangle (1,0,0),
// (0,1,0), (0,0,1) adds 1/6.
float SignedVolume(const Mesh& mesh) {
    double volume = 0;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const glm::dvec3 a(mesh.vertices[mesh.triangles[t]]);
        const glm::dvec3 b(mesh.vertices[mesh.triangles[t + 1]]);
        const glm::dvec3 c(mesh.vertices[mesh.triangles[t + 2]]);
        volume += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(volume / 6.0);
}

}  // namespace oto::procedural
