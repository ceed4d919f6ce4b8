#pragma once
// Triangle mesh data shared by physics and rendering: positions, normals, texture coordinates,
// optional vertex colours and triangles as index triples. Front faces wind clockwise seen from
// the front, as in the common engine; the outward normal of (a, b, c) is cross(b - a, c - a).
// Meshes load from the binary mesh files the content builder writes (".mesh", see MeshBinary.h:
// blend shapes and a collider tree inside), else from Wavefront OBJ files (".obj", the exchange
// form for tools and tests) with their blend shapes in a "<mesh>.blend.json" beside them (see
// Mesh::LoadBlendShapes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/MeshColliderTree.h"
#include "engine/math/Math3D.h"

namespace oto {

// An axis-aligned box.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }
    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }
    [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& min, const Vector3& max);
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    [[nodiscard]] bool Contains(const Vector3& point) const;
    [[nodiscard]] bool Intersects(const Bounds& other) const;
};

// A named target the mesh can morph towards: per-vertex offsets of position (and normal) that a
// skinned mesh renderer adds in, scaled by the shape's weight (0..100) over 100.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;  // one per vertex
    std::vector<Vector3> deltaNormals;   // empty, or one per vertex
};

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty, or one per vertex
    std::vector<Vector2> uv;       // empty, or one per vertex
    std::vector<Color> colors;     // empty, or one per vertex
    std::vector<std::uint32_t> triangles;
    // Ignored by the OBJ parser; filled from the ".blend.json" beside it by Load.
    std::vector<BlendShape> blendShapes;
    // The collider tree stored with the mesh's file, for this version of it (copies drop it).
    StoredColliderTree colliderTree;

    // Code that changes the data of a mesh already drawn or collided with calls this, so that
    // GPU copies and collision structures rebuild.
    void MarkModified() { ++version; }
    std::uint64_t version = 1;

    // The box around the vertices (empty at the origin for no vertices).
    [[nodiscard]] Bounds bounds() const;
    // Area-weighted normals from the triangles.
    void RecalculateNormals();
    // Empty when the arrays fit together; else what is wrong.
    [[nodiscard]] std::string Validate() const;

    [[nodiscard]] int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // The index of the shape with this name, or -1.
    [[nodiscard]] int GetBlendShapeIndex(std::string_view shapeName) const;

    // Parses OBJ text (v, vt, vn, f; polygons are fanned); null (logged under `context`) when it
    // holds no faces. With `sourcePositions`, it also gets for every vertex of the mesh the
    // 0-based index of the OBJ "v" line it came from.
    static std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view context,
                                          std::vector<std::uint32_t>* sourcePositions = nullptr);
    // Reads blend shapes from JSON text into `mesh`, replacing any it had:
    //   {"blendShapes": [{"name": "Swell", "indices": [...], "deltaVertices": [[x, y, z], ...],
    //                     "deltaNormals": [[x, y, z], ...]}]}
    // Offsets are given per OBJ position ("v" line, 0-based): one per listed index, or one per
    // position when "indices" is absent; "deltaNormals" is optional. `sourcePositions` maps the
    // mesh's vertices to those positions (identity when empty). A malformed shape is logged
    // under `context` and skipped; false when the text is not a JSON object.
    static bool LoadBlendShapes(Mesh& mesh, std::string_view json, std::string_view context,
                                const std::vector<std::uint32_t>& sourcePositions);
    // The ".blend.json" text of the mesh's shapes, offsets by vertex index and listing only the
    // vertices a shape moves: what LoadBlendShapes reads back beside an OBJ whose "v" lines are
    // the mesh's vertices in order (as the content builder writes them). Floats are exact.
    static std::string WriteBlendShapes(const Mesh& mesh);
    // A mesh under the resources by path (cached): "<path>.mesh", else "<path>.obj" with its
    // ".blend.json"; null (logged) when there is none or it cannot be read.
    static std::shared_ptr<Mesh> Load(std::string_view path);
};

template <>
struct AssetLoader<Mesh> {
    static std::shared_ptr<Mesh> Load(std::string_view path) { return Mesh::Load(path); }
};

}  // namespace oto
