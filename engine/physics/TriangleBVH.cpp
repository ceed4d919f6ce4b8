/*
 * Finds the nearest triangle a ray hits in a mesh by walking a binary tree of boxes. The
 * constructor either copies a tree stored with the mesh or gathers the usable triangles and builds
 * one: Build sorts them into leaf ranges over a temporary tree, and Pack flattens that into nodes
 * that each hold the boxes of both children. Triangles lie in slots in leaf order, and m_Original
 * turns a slot back into the mesh's own triangle number, which is what a hit reports. Raycast
 * walks the nodes and RaycastBruteForce goes through the slots, both with the same triangle test.
 */
#include "engine/physics/TriangleBVH.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace oto {

namespace {

constexpr int kBins = 12;
// Ranges this small always end as leaves; the heuristic may stop earlier, up to kMaxLeaf.
constexpr std::uint32_t kMinSplit = 4;
constexpr std::uint32_t kMaxLeaf = 8;
// Keeps the traversal stacks (64 entries) from overflowing; a deeper range becomes one leaf.
constexpr int kMaxDepth = 48;
// The cost of visiting a node, in units of one triangle test, as the split decision weighs it
// against the triangle count.
constexpr float kTraversalCost = 1.0f;

// Half the surface is enough, because the heuristic only uses ratios of areas. The clamp makes an
// empty, inverted box count as 0 instead of multiplying infinities.
float HalfArea(const Vector3& lo, const Vector3& hi) {
    const Vector3 e = glm::max(hi - lo, Vector3(0));
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

// Starts inside out (lo at +infinity, hi at -infinity), so the first Add sets the box and merging
// an empty bin changes nothing.
struct Bin {
    Vector3 lo{math::Infinity};
    Vector3 hi{-math::Infinity};
    std::uint32_t count = 0;
    void Add(const Vector3& l, const Vector3& h) {
        lo = glm::min(lo, l);
        hi = glm::max(hi, h);
        ++count;
    }
    void Add(const Bin& b) {
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
        count += b.count;
    }
};

}  // namespace

// A node of the temporary tree. While the build runs, a node with a count is a range still to be
// looked at; it stays a leaf unless a split sets the count to 0.
struct TriangleBVH::BuildNode {
    Vector3 min;
    std::uint32_t leftOrFirst;  // inner node: its left child (the right one follows); leaf: first triangle
    Vector3 max;
    std::uint32_t count;  // triangles in a leaf; 0 for an inner node
};

// What the build sorts: kept together so that each pass reads memory in order.
struct TriangleBVH::BuildTriangle {
    // The centroid alone decides which side of a split a triangle goes to; lo and hi then grow
    // that side's box, so sibling boxes may overlap.
    Vector3 lo, hi, centroid;
    std::uint32_t index;  // into m_Triangles as first gathered
};

TriangleBVH::TriangleBVH(const Mesh& mesh) {
    if (const MeshColliderTree* stored = mesh.colliderTree.For(mesh.version)) {
        Adopt(mesh, *stored);
        return;
    }
    const size_t vertexCount = mesh.vertices.size();
    // Indices left over after the last whole triple are ignored: 7 indices give 2 triangles.
    const auto count = static_cast<int>(mesh.triangles.size() / 3);
    std::vector<BuildTriangle> build;
    build.reserve(static_cast<size_t>(count));
    m_Triangles.reserve(static_cast<size_t>(count));
    m_Original.reserve(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        const std::uint32_t ia = mesh.triangles[3 * static_cast<size_t>(t)];
        const std::uint32_t ib = mesh.triangles[3 * static_cast<size_t>(t) + 1];
        const std::uint32_t ic = mesh.triangles[3 * static_cast<size_t>(t) + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const Vector3& a = mesh.vertices[ia];
        const Vector3& b = mesh.vertices[ib];
        const Vector3& c = mesh.vertices[ic];
        const Vector3 n = glm::cross(b - a, c - a);
        // Drops triangles without area, whose normal has no direction, and those with infinite or
        // NaN corners. The negated comparison matters: NaN fails every comparison, so it lands
        // here too.
        if (!(glm::dot(n, n) > 0) || !std::isfinite(glm::dot(n, n))) continue;
        // The index is the slot the next push_back fills, so this must come before it. Skipped
        // triangles leave no gap in the slots, which is why the mesh number t is kept separately.
        build.push_back({glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c), (a + b + c) / 3.0f,
                         static_cast<std::uint32_t>(m_Triangles.size())});
        m_Triangles.push_back({a, b - a, c - a});
        m_Original.push_back(t);
    }
    Build(build);
}

// The reader checked the tree against the mesh (MeshColliderTree::Validate): slots name
// triangles of the mesh, leaves stay inside the slots, children follow their parents.
void TriangleBVH::Adopt(const Mesh& mesh, const MeshColliderTree& tree) {
    // The nodes are copied as raw bytes, so both node types have to keep the same size and field
    // layout; change them together.
    static_assert(sizeof(Node) == sizeof(MeshColliderTree::Node));
    m_FromStored = true;
    m_Nodes.resize(tree.nodes.size());
    std::memcpy(static_cast<void*>(m_Nodes.data()), tree.nodes.data(), tree.nodes.size() * sizeof(Node));
    m_Triangles.reserve(tree.triangles.size());
    m_Original.reserve(tree.triangles.size());
    for (std::uint32_t t : tree.triangles) {
        const Vector3& a = mesh.vertices[mesh.triangles[3 * static_cast<size_t>(t)]];
        const Vector3& b = mesh.vertices[mesh.triangles[3 * static_cast<size_t>(t) + 1]];
        const Vector3& c = mesh.vertices[mesh.triangles[3 * static_cast<size_t>(t) + 2]];
        m_Triangles.push_back({a, b - a, c - a});
        m_Original.push_back(static_cast<int>(t));
    }
    // Node 0 is read without a check, so a stored tree needs at least one node. The mesh's bounds
    // are the union of the root's two child boxes.
    const Node& root = m_Nodes[0];
    m_Bounds = Bounds::FromMinMax(glm::min(Vector3(root.lo[0][0], root.lo[0][1], root.lo[0][2]),
                                           Vector3(root.lo[1][0], root.lo[1][1], root.lo[1][2])),
                                  glm::max(Vector3(root.hi[0][0], root.hi[0][1], root.hi[0][2]),
                                           Vector3(root.hi[1][0], root.hi[1][1], root.hi[1][2])));
}

// The reverse of Adopt: the nodes as bytes, and for each slot the mesh's triangle number. Corner
// positions are left out, since Adopt reads them from the mesh again.
MeshColliderTree TriangleBVH::Export() const {
    MeshColliderTree tree;
    tree.nodes.resize(m_Nodes.size());
    std::memcpy(tree.nodes.data(), static_cast<const void*>(m_Nodes.data()), m_Nodes.size() * sizeof(Node));
    tree.triangles.assign(m_Original.begin(), m_Original.end());
    return tree;
}

// Reorders tris in place until each leaf is one contiguous range. With no usable triangles it
// returns early and leaves m_Nodes empty, which Raycast checks for.
void TriangleBVH::Build(std::vector<BuildTriangle>& tris) {
    const auto n = static_cast<std::uint32_t>(tris.size());
    if (n == 0) return;
    std::vector<BuildNode> tree;
    // Only an estimate (100 triangles reserve 52 nodes); the vector may still grow, so the loop
    // reaches nodes by index and holds no reference across a push_back.
    tree.reserve(2 * static_cast<size_t>(n) / kMinSplit + 2);
    tree.push_back({Vector3(0), 0, Vector3(0), n});

    struct Work {
        std::uint32_t node;
        int depth;
    };
    std::vector<Work> work{{0, 0}};
    while (!work.empty()) {
        const Work job = work.back();
        work.pop_back();
        const std::uint32_t first = tree[job.node].leftOrFirst;
        const std::uint32_t cnt = tree[job.node].count;
        // Two boxes per range: nlo and nhi enclose the whole triangles and become the node's box,
        // while clo and chi enclose just the centroids and set the span the bins divide.
        Vector3 nlo(math::Infinity), nhi(-math::Infinity), clo(math::Infinity), chi(-math::Infinity);
        for (std::uint32_t i = first; i < first + cnt; ++i) {
            nlo = glm::min(nlo, tris[i].lo);
            nhi = glm::max(nhi, tris[i].hi);
            clo = glm::min(clo, tris[i].centroid);
            chi = glm::max(chi, tris[i].centroid);
        }
        tree[job.node].min = nlo;
        tree[job.node].max = nhi;
        if (cnt <= kMinSplit || job.depth >= kMaxDepth) continue;

        // The best of kBins - 1 planes on each axis by the surface-area heuristic, binned in
        // one pass over the range.
        const Vector3 extent = chi - clo;
        // Maps the centroid span onto the bins. Centroids from 2 to 8 give a scale of 12 / 6 = 2,
        // so 5 falls in bin 6, and 8 gives 12, which is clamped to bin 11. A flat axis gets scale
        // 0 and is skipped below.
        Vector3 scale{0};
        for (int axis = 0; axis < 3; ++axis) scale[axis] = extent[axis] > 0 ? kBins / extent[axis] : 0.0f;
        // Clamped before it becomes an integer: with coordinates near the float range's ends the
        // product can overflow (or be 0 times infinity), and such a bin is simply the first or last.
        auto binOf = [&](const BuildTriangle& t, int axis) {
            const float at = (t.centroid[axis] - clo[axis]) * scale[axis];
            if (!(at > 0)) return 0;
            return at < static_cast<float>(kBins - 1) ? static_cast<int>(at) : kBins - 1;
        };
        Bin bins[3][kBins];
        for (std::uint32_t i = first; i < first + cnt; ++i) {
            for (int axis = 0; axis < 3; ++axis) bins[axis][binOf(tris[i], axis)].Add(tris[i].lo, tris[i].hi);
        }
        int bestAxis = -1;
        int bestSplit = 0;
        float bestCost = math::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            if (!(extent[axis] > 0)) continue;
            float rightArea[kBins];
            std::uint32_t rightCount[kBins];
            Bin acc;
            // Sweeps from the right first, so that rightArea[b] and rightCount[b] describe bins b
            // to the last. The sweep from the left can then price each plane without adding the
            // right side up again.
            for (int b = kBins - 1; b > 0; --b) {
                acc.Add(bins[axis][b]);
                rightArea[b] = acc.count > 0 ? HalfArea(acc.lo, acc.hi) : 0;
                rightCount[b] = acc.count;
            }
            acc = Bin{};
            for (int b = 0; b < kBins - 1; ++b) {
                acc.Add(bins[axis][b]);
                // A plane with nothing on one side separates nothing.
                if (acc.count == 0 || rightCount[b + 1] == 0) continue;
                const float cost = HalfArea(acc.lo, acc.hi) * static_cast<float>(acc.count) +
                                   rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = axis;
                    bestSplit = b + 1;
                }
            }
        }
        const float parentArea = HalfArea(nlo, nhi);
        // The expected cost of splitting, against cnt for testing the whole range. With 8
        // triangles, a parent area of 10 and halves of 4 triangles with areas 4 and 5, it is 1 +
        // (16 + 20) / 10 = 4.6, below 8, so the range is split. A parent without area gives
        // infinity, and then only ranges above kMaxLeaf are split.
        const float splitCost = parentArea > 0 ? kTraversalCost + bestCost / parentArea : math::Infinity;
        std::uint32_t mid = first;
        if (bestAxis >= 0 && (splitCost < static_cast<float>(cnt) || cnt > kMaxLeaf)) {
            const auto it =
                std::partition(tris.begin() + first, tris.begin() + first + cnt,
                               [&](const BuildTriangle& t) { return binOf(t, bestAxis) < bestSplit; });
            mid = static_cast<std::uint32_t>(it - tris.begin());
        } else if (cnt > kMaxLeaf) {
            // Every centroid in one place: halve the list.
            mid = first + cnt / 2;
        } else {
            continue;
        }
        // Both children must receive a triangle, because a count of 0 would mark an empty one as
        // an inner node.
        if (mid == first || mid == first + cnt) mid = first + cnt / 2;

        // The children are pushed back to back, since only the left index is stored and the right
        // one is taken as left + 1.
        const auto left = static_cast<std::uint32_t>(tree.size());
        tree.push_back({Vector3(0), first, Vector3(0), mid - first});
        tree.push_back({Vector3(0), mid, Vector3(0), first + cnt - mid});
        tree[job.node].leftOrFirst = left;
        tree[job.node].count = 0;
        work.push_back({left + 1, job.depth + 1});
        work.push_back({left, job.depth + 1});
    }

    // Moves the triangles into the sorted order, so that a leaf needs only a first slot and a
    // count. Both arrays have to be permuted alike, or hits would report the wrong triangle.
    std::vector<Triangle> triangles(n);
    std::vector<int> original(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        triangles[i] = m_Triangles[tris[i].index];
        original[i] = m_Original[tris[i].index];
    }
    m_Triangles = std::move(triangles);
    m_Original = std::move(original);
    m_Bounds = Bounds::FromMinMax(tree[0].min, tree[0].max);

    // A root that is one leaf still needs a node: split it in two (a single triangle is
    // simply listed twice, which finds the same hit).
    if (tree[0].count > 0) {
        const std::uint32_t cnt = tree[0].count;  // a leaf root starts at triangle 0
        // With 3 triangles the two leaves cover slot 0 and slots 1 to 2. Both keep the whole root
        // box, which is looser than needed but still encloses them.
        tree.push_back({tree[0].min, 0, tree[0].max, 1});
        tree.push_back({tree[0].min, cnt > 1 ? 1u : 0u, tree[0].max, cnt > 1 ? cnt - 1 : 1u});
        tree[0].leftOrFirst = 1;
        tree[0].count = 0;
    }
    m_Nodes.reserve(tree.size() / 2 + 1);
    Pack(tree, 0);
}

// Writes an inner node and, depth first, the inner nodes below it; returns its place in m_Nodes.
// It must not be called on a leaf, whose leftOrFirst is a triangle slot. Nodes are addressed
// through self because the recursion appends to m_Nodes and may move them.
std::uint32_t TriangleBVH::Pack(const std::vector<BuildNode>& tree, std::uint32_t index) {
    const auto self = static_cast<std::uint32_t>(m_Nodes.size());
    m_Nodes.emplace_back();
    const std::uint32_t left = tree[index].leftOrFirst;
    for (std::uint32_t c = 0; c < 2; ++c) {
        const BuildNode& child = tree[left + c];
        for (int axis = 0; axis < 3; ++axis) {
            m_Nodes[self].lo[c][axis] = child.min[axis];
            m_Nodes[self].hi[c][axis] = child.max[axis];
        }
        m_Nodes[self].count[c] = child.count;
        // Final for a leaf, where it is the first slot. For an inner child it is still an index
        // into the temporary tree, which the loop below replaces with the packed one.
        m_Nodes[self].child[c] = child.leftOrFirst;
    }
    for (std::uint32_t c = 0; c < 2; ++c) {
        if (tree[left + c].count == 0) {
            const std::uint32_t packed = Pack(tree, left + c);
            m_Nodes[self].child[c] = packed;
        }
    }
    return self;
}

// Moller-Trumbore. det > 0 for a front face: the ray runs against cross(e1, e2).
bool TriangleBVH::TestTriangle(int i, const Vector3& origin, const Vector3& direction, bool hitBackfaces,
                               Hit& best) const {
    // Solves for the distance t and the weights u and v of the corners at v0 + e1 and v0 + e2.
    // Each rejection is written so that a NaN fails it, and best changes only once all have
    // passed.
    const Triangle& tri = m_Triangles[static_cast<size_t>(i)];
    const Vector3 p = glm::cross(direction, tri.e2);
    const float det = glm::dot(tri.e1, p);
    if (hitBackfaces ? det == 0 : !(det > 0)) return false;
    const float inv = 1.0f / det;
    const Vector3 s = origin - tri.v0;
    const float u = glm::dot(s, p) * inv;
    if (!(u >= 0 && u <= 1)) return false;
    const Vector3 q = glm::cross(s, tri.e1);
    const float v = glm::dot(direction, q) * inv;
    if (!(v >= 0 && u + v <= 1)) return false;
    const float t = glm::dot(tri.e2, q) * inv;
    // The limit is inclusive, so a hit exactly at the maximum distance counts and an equally near
    // triangle reaches the tie rule below.
    if (!(t >= 0 && t <= best.t)) return false;
    const int original = m_Original[static_cast<size_t>(i)];
    // On a tie, as on an edge shared by two triangles, the lower mesh number wins, so the answer
    // does not depend on the order in which the leaves are visited.
    if (t == best.t && best.triangle >= 0 && original > best.triangle) return false;
    best.t = t;
    best.triangle = original;
    best.u = u;
    best.v = v;
    return true;
}

// Distances are in multiples of direction's length. Without a hit it returns false and leaves hit
// untouched.
bool TriangleBVH::Raycast(const Vector3& origin, const Vector3& direction, float maxT, bool hitBackfaces,
                          Hit& hit) const {
    // Written as a negation so that a NaN limit is turned away along with negative ones.
    if (m_Nodes.empty() || !(maxT >= 0)) return false;
    Hit best;
    best.t = maxT;
    const Vector3 invDir = SafeInverse(direction);
    const Vector3 noFat{0};
    struct Entry {
        std::uint32_t node;
        float t;
    };
    Entry stack[64];
    int top = 0;
    std::uint32_t node = 0;
    for (;;) {
        const Node& n = m_Nodes[node];
        // A ray is bound by memory more than by arithmetic: ask for the children early.
        if (n.count[0] == 0) __builtin_prefetch(&m_Nodes[n.child[0]]);
        if (n.count[1] == 0) __builtin_prefetch(&m_Nodes[n.child[1]]);
        float t[2];
        Enter(n, origin, invDir, best.t, noFat, t);
        // Leaf children are tested before any descent: a hit there lowers best.t, which may
        // already rule out the inner sibling below.
        for (int c = 0; c < 2; ++c) {
            if (n.count[c] == 0 || t[c] == math::Infinity) continue;
            for (std::uint32_t i = 0; i < n.count[c]; ++i) {
                TestTriangle(static_cast<int>(n.child[c] + i), origin, direction, hitBackfaces, best);
            }
        }
        // (A missed child reads infinity, which an endless ray's best.t would let through.)
        const bool in0 = n.count[0] == 0 && t[0] != math::Infinity && t[0] <= best.t;
        const bool in1 = n.count[1] == 0 && t[1] != math::Infinity && t[1] <= best.t;
        if (in0 && in1) {
            // Going into the nearer child first tends to find a close hit early; the farther one
            // waits on the stack with its entry distance.
            const int nearChild = t[0] <= t[1] ? 0 : 1;
            stack[top++] = {n.child[1 - nearChild], t[1 - nearChild]};
            node = n.child[nearChild];
            continue;
        }
        if (in0 || in1) {
            node = n.child[in0 ? 0 : 1];
            continue;
        }
        bool next = false;
        while (top > 0 && !next) {
            const Entry e = stack[--top];
            // best.t may have shrunk since the push: a box entered at 7 is dropped once a hit at 5
            // is known. Equal distances are still visited, as the tie rule may prefer a triangle
            // in there.
            if (e.t <= best.t) {
                node = e.node;
                next = true;
            }
        }
        if (!next) break;
    }
    if (best.triangle < 0) return false;
    hit = best;
    return true;
}

// Tests each slot without using the nodes. It applies the same limit check, triangle test and tie
// rule as Raycast, which makes it a reference for checking the tree walk.
bool TriangleBVH::RaycastBruteForce(const Vector3& origin, const Vector3& direction, float maxT,
                                    bool hitBackfaces, Hit& hit) const {
    if (!(maxT >= 0)) return false;
    Hit best;
    best.t = maxT;
    for (int i = 0; i < triangleCount(); ++i) TestTriangle(i, origin, direction, hitBackfaces, best);
    if (best.triangle < 0) return false;
    hit = best;
    return true;
}

}  // namespace oto
