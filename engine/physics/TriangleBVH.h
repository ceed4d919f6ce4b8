#pragma once
// A bounding-volume hierarchy over a mesh's triangles, in the mesh's own space: built once
// (binned surface-area heuristic), then a ray costs a few dozen box and triangle tests
// instead of one test per triangle.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"

namespace oto {

class TriangleBVH {
public:
    // Triangles with an index out of range, or with no area, are left out. A tree stored with
    // the mesh for its current version (see MeshColliderTree) is taken as it is, not built.
    explicit TriangleBVH(const Mesh& mesh);
    // Whether this hierarchy was taken from the mesh's stored tree.
    [[nodiscard]] bool fromStoredTree() const { return m_FromStored; }
    // The hierarchy as the content builder stores it with the mesh.
    [[nodiscard]] MeshColliderTree Export() const;

    struct Hit {
        float t = 0;         // along the ray's (not necessarily unit) direction
        int triangle = -1;   // the mesh's triangle index
        float u = 0, v = 0;  // barycentric weights of the triangle's second and third corner
    };

    // The nearest triangle on origin + t * direction, 0 <= t <= maxT. Back faces (seen
    // counter-clockwise) are skipped unless hitBackfaces. Ties go to the lower triangle index.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxT, bool hitBackfaces,
                 Hit& hit) const;
    // The same answer by testing every triangle; for tests and the benchmark.
    bool RaycastBruteForce(const Vector3& origin, const Vector3& direction, float maxT, bool hitBackfaces,
                           Hit& hit) const;

    // Visits (as visit(i), i an index of this hierarchy's triangles) every triangle in a leaf
    // whose box, grown by `fat`, meets origin + t * direction for 0 <= t <= maxT. The visitor
    // may lower maxT (it is read again at each node) to prune what lies beyond a hit.
    template <class F>
    void QuerySweep(const Vector3& origin, const Vector3& direction, const float& maxT, const Vector3& fat,
                    F&& visit) const;
    // Visits every triangle in a leaf whose box meets `box`.
    template <class F>
    void QueryBox(const Bounds& box, F&& visit) const;

    [[nodiscard]] int triangleCount() const { return static_cast<int>(m_Original.size()); }
    // Corner positions of triangle i (this hierarchy's order), in the mesh's space.
    void Corners(int i, Vector3& a, Vector3& b, Vector3& c) const {
        const Triangle& t = m_Triangles[static_cast<size_t>(i)];
        a = t.v0;
        b = t.v0 + t.e1;
        c = t.v0 + t.e2;
    }
    [[nodiscard]] Vector3 FaceNormal(int i) const {
        const Triangle& t = m_Triangles[static_cast<size_t>(i)];
        return glm::cross(t.e1, t.e2);
    }
    [[nodiscard]] int OriginalIndex(int i) const { return m_Original[static_cast<size_t>(i)]; }
    // The box around every kept triangle, in the mesh's space.
    [[nodiscard]] const Bounds& bounds() const { return m_Bounds; }
    [[nodiscard]] int nodeCount() const { return static_cast<int>(m_Nodes.size()); }

private:
    // An inner node of the binary tree with the boxes of both its children, so that one cache
    // line answers which children a ray enters. A child is a leaf when its count is not 0
    // (then `child` is its first triangle), else the index of its own node.
    // (The same layout as MeshColliderTree::Node, which is what the stored tree holds.)
    struct alignas(64) Node {
        float lo[2][3];
        float hi[2][3];
        std::uint32_t child[2];
        std::uint32_t count[2];
    };
    struct Triangle {
        Vector3 v0, e1, e2;
    };
    struct BuildNode;
    struct BuildTriangle;

    void Build(std::vector<BuildTriangle>& triangles);
    void Adopt(const Mesh& mesh, const MeshColliderTree& tree);
    std::uint32_t Pack(const std::vector<BuildNode>& tree, std::uint32_t index);
    // Entry distances of the segment origin + t * direction (0 <= t <= maxT) into both
    // children's boxes grown by `fat`; infinity for a miss.
    static void Enter(const Node& n, const Vector3& origin, const Vector3& invDir, float maxT,
                      const Vector3& fat, float t[2]);
    bool TestTriangle(int i, const Vector3& origin, const Vector3& direction, bool hitBackfaces,
                      Hit& best) const;

    std::vector<Node> m_Nodes;          // m_Nodes[0] holds the root's children
    std::vector<Triangle> m_Triangles;  // in leaf order
    std::vector<int> m_Original;        // the mesh's triangle index of each
    Bounds m_Bounds;
    bool m_FromStored = false;
};

// Directions with a zero component get a huge inverse of the same sign: the slab test stays
// free of 0 * infinity.
inline Vector3 SafeInverse(const Vector3& d) {
    auto inv = [](float c) { return 1.0f / (c != 0 ? c : 1e-30f); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

inline void TriangleBVH::Enter(const Node& n, const Vector3& origin, const Vector3& invDir, float maxT,
                               const Vector3& fat, float t[2]) {
    for (int c = 0; c < 2; ++c) {
        float enter = 0, exit = maxT;
        for (int axis = 0; axis < 3; ++axis) {
            const float t0 = (n.lo[c][axis] - fat[axis] - origin[axis]) * invDir[axis];
            const float t1 = (n.hi[c][axis] + fat[axis] - origin[axis]) * invDir[axis];
            enter = std::max(enter, std::min(t0, t1));
            exit = std::min(exit, std::max(t0, t1));
        }
        t[c] = enter <= exit ? enter : math::Infinity;
    }
}

template <class F>
void TriangleBVH::QuerySweep(const Vector3& origin, const Vector3& direction, const float& maxT,
                             const Vector3& fat, F&& visit) const {
    if (m_Nodes.empty()) return;
    const Vector3 invDir = SafeInverse(direction);
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = m_Nodes[stack[--top]];
        float t[2];
        Enter(n, origin, invDir, maxT, fat, t);
        // Near child first: leaves at once, inner nodes pushed far first so near pops first.
        const int order[2] = {t[0] <= t[1] ? 0 : 1, t[0] <= t[1] ? 1 : 0};
        for (int c : order) {
            if (t[c] == math::Infinity || n.count[c] == 0) continue;
            for (std::uint32_t i = 0; i < n.count[c]; ++i) visit(static_cast<int>(n.child[c] + i));
        }
        for (int k = 1; k >= 0; --k) {
            const int c = order[k];
            if (t[c] != math::Infinity && n.count[c] == 0 && top < 64) stack[top++] = n.child[c];
        }
    }
}

template <class F>
void TriangleBVH::QueryBox(const Bounds& box, F&& visit) const {
    if (m_Nodes.empty()) return;
    const Vector3 lo = box.min(), hi = box.max();
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = m_Nodes[stack[--top]];
        for (int c = 0; c < 2; ++c) {
            if (n.lo[c][0] > hi.x || n.lo[c][1] > hi.y || n.lo[c][2] > hi.z || n.hi[c][0] < lo.x ||
                n.hi[c][1] < lo.y || n.hi[c][2] < lo.z) {
                continue;
            }
            if (n.count[c] > 0) {
                for (std::uint32_t i = 0; i < n.count[c]; ++i) visit(static_cast<int>(n.child[c] + i));
            } else if (top < 64) {
                stack[top++] = n.child[c];
            }
        }
    }
}

}  // namespace oto
