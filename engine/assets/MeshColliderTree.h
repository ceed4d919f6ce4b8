#pragma once
// A mesh collider's bounding-volume hierarchy as stored with the mesh: the packed nodes and
// the mesh's triangle index of each leaf slot, exactly as the physics hierarchy lays them out.
// The content builder stores it in the binary mesh file, so a collider on a loaded mesh takes
// the tree as it is instead of building it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace oto {

struct MeshColliderTree {
    // An inner node with the boxes of both children. A child is a leaf when its count is not 0
    // (then `child` is its first slot in `triangles`), else the index of its own node, which
    // always comes after its parent.
    struct Node {
        float lo[2][3];
        float hi[2][3];
        std::uint32_t child[2];
        std::uint32_t count[2];
    };
    std::vector<Node> nodes;               // nodes[0] holds the root's children
    std::vector<std::uint32_t> triangles;  // the mesh's triangle index of each leaf slot

    // The deepest a tree may go: the physics queries keep 64 entries of stack.
    static constexpr int kMaxDepth = 48;
    // Empty when the tree fits a mesh of `triangleCount` triangles and every node is reached
    // from the root once, at most kMaxDepth deep; else what is wrong.
    [[nodiscard]] std::string Validate(std::size_t triangleCount) const;
};

// Holds a stored tree for the mesh it was loaded with. A copy of the mesh does not carry it
// (the copy may be changed before its first collider sees it), and the collider takes it only
// while the mesh's version is the one it was stored for.
class StoredColliderTree {
public:
    StoredColliderTree() = default;
    StoredColliderTree(const StoredColliderTree&) {}
    StoredColliderTree& operator=(const StoredColliderTree&) {
        m_Tree.reset();
        return *this;
    }
    StoredColliderTree(StoredColliderTree&&) noexcept = default;
    StoredColliderTree& operator=(StoredColliderTree&&) noexcept = default;

    void Set(std::shared_ptr<const MeshColliderTree> tree, std::uint64_t version) {
        m_Tree = std::move(tree);
        m_Version = version;
    }
    // The tree, or null when there is none for this version of the mesh.
    [[nodiscard]] const MeshColliderTree* For(std::uint64_t version) const {
        return m_Tree != nullptr && m_Version == version ? m_Tree.get() : nullptr;
    }

private:
    std::shared_ptr<const MeshColliderTree> m_Tree;
    std::uint64_t m_Version = 0;
};

}  // namespace oto
