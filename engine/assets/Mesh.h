#pragma once
// Triangle mesh data shared by physics and rendering: positions, normals, texture coordinates,
// optional vertex colours and triangles as index triples. Front faces wind clockwise seen from
// the front, as in the common engine; the outward normal of (a, b, c) is cross(b - a, c - a).
// Meshes load from Wavefront OBJ files under the resources (".obj").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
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

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty, or one per vertex
    std::vector<Vector2> uv;       // empty, or one per vertex
    std::vector<Color> colors;     // empty, or one per vertex
    std::vector<std::uint32_t> triangles;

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

    // Parses OBJ text (v, vt, vn, f; polygons are fanned); null (logged under `context`) when it
    // holds no faces.
    static std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view context);
    // A mesh under the resources by path (cached); null when there is none.
    static std::shared_ptr<Mesh> Load(std::string_view path);
};

template <>
struct AssetLoader<Mesh> {
    static std::shared_ptr<Mesh> Load(std::string_view path) { return Mesh::Load(path); }
};

}  // namespace oto
