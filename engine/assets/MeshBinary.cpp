/*
 * Packs a mesh, its blend shapes and an optional collider tree into one block of bytes, and
 * rebuilds the mesh from such a block. Write puts down a header of flags and counts, then the
 * arrays as they lie in memory; Read takes the sections in the same order, so a change to one must
 * be matched in the other. Read returns null with a reason at the first mismatch it finds.
 * MeshColliderTree::Validate, defined here too, checks the links of a stored tree before the mesh
 * receives it.
 */
#include "engine/assets/MeshBinary.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace oto::MeshBinary {

static_assert(std::endian::native == std::endian::little, "mesh files are little-endian, as the arrays in memory");
// Arrays are copied whole, so padding or a wider component would change the file layout. AllFinite
// also counts on these types being nothing but floats.
static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color) == 16);
static_assert(sizeof(MeshColliderTree::Node) == 64);

namespace {

constexpr char kMagic[8] = {'O', 'T', 'O', 'M', 'E', 'S', 'H', '\0'};
// Bits of the header's flags word, one for each optional section: normals, uv and a tree together
// give 1 + 2 + 8 = 11.
constexpr std::uint32_t kNormals = 1;
constexpr std::uint32_t kUv = 2;
constexpr std::uint32_t kColors = 4;
constexpr std::uint32_t kTree = 8;
constexpr std::uint32_t kKnownFlags = kNormals | kUv | kColors | kTree;

class Writer {
public:
    void U32(std::uint32_t v) { Raw(&v, sizeof v); }
    void U64(std::uint64_t v) { Raw(&v, sizeof v); }
    template <class T>
    void Array(const std::vector<T>& v) {
        Raw(v.data(), v.size() * sizeof(T));
    }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}
    // Cannot wrap below zero: Raw refuses a read past the end before it moves m_At.
    [[nodiscard]] std::size_t left() const { return m_Bytes.size() - m_At; }
    bool U32(std::uint32_t& v) { return Raw(&v, sizeof v); }
    bool U64(std::uint64_t& v) { return Raw(&v, sizeof v); }
    bool Raw(void* out, std::size_t size) {
        if (size > left()) return false;
        if (size > 0) std::memcpy(out, m_Bytes.data() + m_At, size);
        m_At += size;
        return true;
    }
    // `count` elements, refused before anything is allocated when the file has not that many.
    template <class T>
    bool Array(std::uint64_t count, std::vector<T>& out) {
        // Divides instead of multiplying, so that a huge count cannot overflow: 100 bytes left
        // hold 8 elements of 12 bytes, and a count of 9 is refused.
        if (count > left() / sizeof(T)) return false;
        out.resize(static_cast<std::size_t>(count));
        return Raw(out.data(), out.size() * sizeof(T));
    }

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_At = 0;
};

// Walks the elements as one run of floats, so T must consist of floats alone; 10 Vector3 make 30
// values. An empty list passes.
template <class T>
bool AllFinite(const std::vector<T>& values) {
    const auto* f = reinterpret_cast<const float*>(values.data());
    const std::size_t n = values.size() * (sizeof(T) / sizeof(float));
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(f[i])) return false;
    }
    return true;
}

}  // namespace

// Normals, uv and colours must each be empty or have one entry per vertex, as Mesh::Validate
// checks. The header stores just the vertex count, and Read takes that many entries from each
// flagged array.
std::vector<std::uint8_t> Write(const Mesh& mesh, const MeshColliderTree* tree) {
    Writer w;
    const bool normals = !mesh.normals.empty();
    const bool uv = !mesh.uv.empty();
    const bool colors = !mesh.colors.empty();
    w.Raw(kMagic, sizeof kMagic);
    w.U32(kVersion);
    w.U32((normals ? kNormals : 0) | (uv ? kUv : 0) | (colors ? kColors : 0) | (tree != nullptr ? kTree : 0));
    w.U32(static_cast<std::uint32_t>(mesh.vertices.size()));
    w.U32(static_cast<std::uint32_t>(mesh.triangles.size()));
    w.U32(static_cast<std::uint32_t>(mesh.blendShapes.size()));
    w.U32(tree != nullptr ? static_cast<std::uint32_t>(tree->nodes.size()) : 0);
    w.U32(tree != nullptr ? static_cast<std::uint32_t>(tree->triangles.size()) : 0);
    w.U32(0);
    // The magic (8 bytes) and eight 32-bit fields come before it, so the size field sits at byte
    // 40.
    const std::size_t sizeAt = w.bytes.size();
    w.U64(0);  // the file's size, filled in at the end
    w.Array(mesh.vertices);
    if (normals) w.Array(mesh.normals);
    if (uv) w.Array(mesh.uv);
    if (colors) w.Array(mesh.colors);
    w.Array(mesh.triangles);
    for (const BlendShape& shape : mesh.blendShapes) {
        const bool withNormals = !shape.deltaNormals.empty();
        std::vector<std::uint32_t> moved;
        std::vector<Vector3> positions;
        std::vector<Vector3> normalOffsets;
        for (std::size_t v = 0; v < shape.deltaVertices.size() && v < mesh.vertices.size(); ++v) {
            const Vector3 n = withNormals && v < shape.deltaNormals.size() ? shape.deltaNormals[v] : Vector3(0);
            // Stores only the vertices a shape changes, by position or by normal. Walking the
            // vertices upwards gives the strictly rising indices Read insists on.
            if (shape.deltaVertices[v] == Vector3(0) && n == Vector3(0)) continue;
            moved.push_back(static_cast<std::uint32_t>(v));
            positions.push_back(shape.deltaVertices[v]);
            normalOffsets.push_back(n);
        }
        w.U32(static_cast<std::uint32_t>(shape.name.size()));
        w.Raw(shape.name.data(), shape.name.size());
        w.U32(withNormals ? 1 : 0);
        w.U32(static_cast<std::uint32_t>(moved.size()));
        w.Array(moved);
        w.Array(positions);
        if (withNormals) w.Array(normalOffsets);
    }
    if (tree != nullptr) {
        w.Array(tree->nodes);
        w.Array(tree->triangles);
    }
    // Known only once everything is written, so it replaces the zero left in the header. Read
    // compares it with the real length to notice a file cut short.
    const std::uint64_t size = w.bytes.size();
    std::memcpy(w.bytes.data() + sizeAt, &size, sizeof size);
    // A member of a local object is not moved by itself on return; without std::move the whole
    // buffer would be copied.
    return std::move(w.bytes);
}

std::shared_ptr<Mesh> Read(std::span<const std::uint8_t> bytes, std::string& error) {
    // Records the reason and yields the null that Read returns. `error` is not touched on success,
    // so callers should go by the pointer.
    auto fail = [&error](std::string why) {
        error = std::move(why);
        return nullptr;
    };
    if (bytes.size() < kHeaderSize) {
        return fail("the file has " + std::to_string(bytes.size()) + " bytes, too few for a mesh header");
    }
    Reader r(bytes);
    char magic[sizeof kMagic];
    // The header reads ignore their results and rely on the test above: kHeaderSize has to cover
    // the 48 bytes of the magic, eight 32-bit fields and the 64-bit size.
    r.Raw(magic, sizeof magic);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) return fail("it is not a mesh file");
    std::uint32_t version = 0, flags = 0, vertexCount = 0, indexCount = 0, shapeCount = 0, nodeCount = 0,
                  slotCount = 0, reserved = 0;
    std::uint64_t size = 0;
    r.U32(version);
    r.U32(flags);
    r.U32(vertexCount);
    r.U32(indexCount);
    r.U32(shapeCount);
    r.U32(nodeCount);
    r.U32(slotCount);
    r.U32(reserved);
    r.U64(size);
    if (version != kVersion) {
        return fail("mesh file version " + std::to_string(version) + " is not the supported " +
                    std::to_string(kVersion));
    }
    // An unknown bit could mean a section this code does not know, and everything after it would
    // be read from the wrong place.
    if ((flags & ~kKnownFlags) != 0 || reserved != 0) return fail("the header has unknown flags");
    if (size != bytes.size()) {
        return fail("the file has " + std::to_string(bytes.size()) + " bytes where its header says " +
                    std::to_string(size) + ": it is cut short or damaged");
    }
    if (indexCount % 3 != 0) return fail("the triangle list has " + std::to_string(indexCount) + " indices");
    const bool hasTree = (flags & kTree) != 0;
    if (!hasTree && (nodeCount != 0 || slotCount != 0)) return fail("tree counts without a tree");

    auto mesh = std::make_shared<Mesh>();
    const char* cut = "the file ends inside its ";
    // The order from here on is the one Write uses: vertices, then the flagged normals, uv and
    // colours, then triangles. Nothing in the file marks where a section begins.
    if (!r.Array(vertexCount, mesh->vertices)) return fail(std::string(cut) + "vertices");
    if ((flags & kNormals) != 0 && !r.Array(vertexCount, mesh->normals)) return fail(std::string(cut) + "normals");
    if ((flags & kUv) != 0 && !r.Array(vertexCount, mesh->uv)) return fail(std::string(cut) + "texture coordinates");
    if ((flags & kColors) != 0 && !r.Array(vertexCount, mesh->colors)) return fail(std::string(cut) + "colours");
    if (!r.Array(indexCount, mesh->triangles)) return fail(std::string(cut) + "triangles");
    if (!AllFinite(mesh->vertices) || !AllFinite(mesh->normals) || !AllFinite(mesh->uv)) {
        return fail("a vertex holds a number that is not finite");
    }
    // After this, each triangle index can be used on the vertex arrays without a further test.
    for (std::uint32_t i : mesh->triangles) {
        if (i >= vertexCount) return fail("triangle index " + std::to_string(i) + " is out of range");
    }

    for (std::uint32_t s = 0; s < shapeCount; ++s) {
        const std::string which = "blend shape " + std::to_string(s);
        std::uint32_t nameLength = 0, withNormals = 0, moved = 0;
        // The length is tested before the name is resized, so a damaged value cannot ask for a
        // huge string, and the read of the name below cannot fail.
        if (!r.U32(nameLength) || nameLength > r.left()) return fail(cut + which);
        BlendShape shape;
        shape.name.resize(nameLength);
        r.Raw(shape.name.data(), nameLength);
        if (shape.name.empty()) return fail(which + " has no name");
        if (mesh->GetBlendShapeIndex(shape.name) >= 0) return fail(which + ": the name " + shape.name + " is taken");
        if (!r.U32(withNormals) || !r.U32(moved)) return fail(cut + which);
        if (withNormals > 1) return fail(which + " has an unknown flag");
        std::vector<std::uint32_t> indices;
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
        if (!r.Array(moved, indices) || !r.Array(moved, positions) || (withNormals == 1 && !r.Array(moved, normals))) {
            return fail(cut + which);
        }
        if (!AllFinite(positions) || !AllFinite(normals)) return fail(which + " holds a number that is not finite");
        // Expands the sparse lists back to one offset per vertex; vertices not listed stay at
        // zero.
        shape.deltaVertices.assign(vertexCount, Vector3(0));
        if (withNormals == 1) shape.deltaNormals.assign(vertexCount, Vector3(0));
        // Comparing with the previous index is enough to find repeats: 3, 7, 7 stops at the second
        // 7.
        for (std::uint32_t k = 0; k < moved; ++k) {
            // Listed once each, in order, inside the mesh.
            if (indices[k] >= vertexCount || (k > 0 && indices[k] <= indices[k - 1])) {
                return fail(which + " moves vertex " + std::to_string(indices[k]) + " out of order or range");
            }
            shape.deltaVertices[indices[k]] = positions[k];
            if (withNormals == 1) shape.deltaNormals[indices[k]] = normals[k];
        }
        mesh->blendShapes.push_back(std::move(shape));
    }

    if (hasTree) {
        auto tree = std::make_shared<MeshColliderTree>();
        if (!r.Array(nodeCount, tree->nodes) || !r.Array(slotCount, tree->triangles)) {
            return fail(std::string(cut) + "collider tree");
        }
        // Checked before the mesh gets the tree; three indices make one triangle, so 36 indices
        // allow slot values 0 to 11.
        if (const std::string problem = tree->Validate(indexCount / 3); !problem.empty()) {
            return fail("the collider tree is damaged: " + problem);
        }
        mesh->colliderTree.Set(std::move(tree), mesh->version);
    }
    // The header's size can match while the counts describe less data than the file holds; what is
    // left over is refused here.
    if (r.left() != 0) return fail(std::to_string(r.left()) + " bytes follow the mesh");
    return mesh;
}

}  // namespace oto::MeshBinary

namespace oto {

// Gives the first problem found, or an empty string when the links hold together. Each node has
// two sides: a side with a count is a leaf covering that many slots from `child`, and a side with
// count 0 names another node.
std::string MeshColliderTree::Validate(std::size_t triangleCount) const {
    if (nodes.empty()) return "it has no nodes";
    for (std::uint32_t t : triangles) {
        if (t >= triangleCount) return "slot triangle " + std::to_string(t) + " is out of range";
    }
    // Children come after their parents, so one pass in order finds each node's depth.
    std::vector<int> depth(nodes.size(), -1);
    depth[0] = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Parents come earlier, so a node still at -1 when its turn comes has no parent at all.
        if (depth[i] < 0) return "node " + std::to_string(i) + " is not reached from the root";
        for (int c = 0; c < 2; ++c) {
            const std::uint32_t child = nodes[i].child[c];
            const std::uint32_t count = nodes[i].count[c];
            if (count > 0) {
                // Subtracts instead of adding child and count, whose 32-bit sum could wrap. With
                // 10 slots, a leaf at 8 may hold 2, and a count of 3 is refused.
                if (child > triangles.size() || count > triangles.size() - child) {
                    return "a leaf of node " + std::to_string(i) + " runs past the slots";
                }
                continue;
            }
            // Requiring a child to come later than its parent rules out cycles, so a walk down
            // from the root ends.
            if (child <= i || child >= nodes.size()) return "node " + std::to_string(i) + " has a child out of order";
            if (depth[child] >= 0) return "node " + std::to_string(child) + " has two parents";
            // The root has depth 0, so a node at exactly kMaxDepth is still accepted.
            if (depth[i] + 1 > kMaxDepth) return "it is deeper than " + std::to_string(kMaxDepth);
            depth[child] = depth[i] + 1;
        }
    }
    return {};
}

}  // namespace oto
