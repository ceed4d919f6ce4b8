/*
 * Builds simple shapes as vertex, normal, uv and index arrays, and wraps them in ready-made
 * objects. Quad and Cube are put together from AddQuad faces, while Plane and Sphere lay out a
 * grid of vertices row by row and then join neighbouring rows with triangles. Every call makes a
 * new Mesh, so a caller may alter the result without touching other objects. CreatePrimitive picks
 * a shape through Create and attaches it to a new GameObject with a filter and a renderer.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace oto {
namespace {

// Adds a face from its corners seen from the front: bottom-left, top-left, top-right,
// bottom-right (two clockwise triangles).
void AddQuad(Mesh& m, const Vector3& bl, const Vector3& tl, const Vector3& tr, const Vector3& br,
             const Vector3& normal) {
    // Taken before the corners are added, since the indices count from the first of them: a cube's
    // second face has base 4 and adds 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {bl, tl, tr, br});
    m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    AddQuad(*m, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, {0, 0, -1});
    return m;
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(float width, float depth, int cells) {
    // At least one cell, so the divisions by cells below are never by zero.
    cells = std::clamp(cells, 1, 256);
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    // A row of cells has one more vertex than it has cells: the default 10 gives 11 x 11 = 121
    // vertices and 200 triangles.
    const int n = cells + 1;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cells);
            const float v = static_cast<float>(j) / static_cast<float>(cells);
            m->vertices.emplace_back((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            m->normals.emplace_back(0, 1, 0);
            m->uv.emplace_back(u, v);
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Rows lie n vertices apart, with tl one row further along +Z. With 10 cells, j = 1
            // and i = 2 give bl 13, br 14, tl 24 and tr 25.
            const auto bl = static_cast<std::uint32_t>(j * n + i);
            const std::uint32_t br = bl + 1;
            const auto tl = static_cast<std::uint32_t>(bl + static_cast<std::uint32_t>(n));
            const std::uint32_t tr = tl + 1;
            m->triangles.insert(m->triangles.end(), {bl, tl, tr, bl, tr, br});
        }
    }
    return m;
}

std::shared_ptr<Mesh> MeshPrimitives::Cube(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    // Each up must be perpendicular to its normal, as the face's right side is derived from the
    // two.
    const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // Seen from outside the viewer looks along -normal; in this left-handed space its right
        // is cross(up, forward).
        const Vector3 right = glm::cross(f.up, -f.normal);
        // The products go component by component, so each vector picks out one half-extent. Size
        // (2, 4, 6) gives h = (1, 2, 3), and the -Z face gets c = (0, 0, -3), r = (1, 0, 0) and u
        // = (0, 2, 0).
        const Vector3 c = f.normal * h;
        const Vector3 r = right * h;
        const Vector3 u = f.up * h;
        AddQuad(*m, c - r - u, c - r + u, c + r + u, c + r - u, f.normal);
    }
    return m;
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int longitude, int latitude) {
    // Fewer than 3 segments around or 2 from pole to pole would enclose no volume.
    longitude = std::clamp(longitude, 3, 512);
    latitude = std::clamp(latitude, 2, 512);
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    for (int i = 0; i <= latitude; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(latitude);
        // Runs from -90 degrees at the bottom pole (v = 0) to +90 at the top.
        const float theta = (v - 0.5f) * math::PI;
        // The last column repeats the positions of the first but with u = 1, so the texture does
        // not run backwards across the seam. The defaults give 33 x 17 = 561 vertices.
        for (int j = 0; j <= longitude; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(longitude);
            const float phi = u * 2.0f * math::PI;
            // Seen from outside, u grows to the viewer's right.
            const Vector3 n{-std::cos(theta) * std::sin(phi), std::sin(theta),
                            std::cos(theta) * std::cos(phi)};
            // n has length 1, so it serves as the normal and, times the radius, as the position.
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(longitude + 1);
    for (int i = 0; i < latitude; ++i) {
        for (int j = 0; j < longitude; ++j) {
            // In the bottom row bl and br meet at the pole, in the top row tl and tr do; the
            // triangle holding both is left out. The defaults give 2 x 32 x 16 - 64 = 960
            // triangles.
            const auto bl = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t br = bl + 1;
            const std::uint32_t tl = bl + row;
            const std::uint32_t tr = tl + 1;
            // At the poles one triangle of each pair has no area.
            if (i != 0) m->triangles.insert(m->triangles.end(), {bl, tl, br});
            if (i != latitude - 1) m->triangles.insert(m->triangles.end(), {br, tl, tr});
        }
    }
    return m;
}

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only by a value outside the enumerators.
    return Cube();
}

GameObject* CreatePrimitive(PrimitiveType type, std::shared_ptr<Material> material) {
    std::shared_ptr<Mesh> mesh = MeshPrimitives::Create(type);
    // The name is read here because the mesh is moved away on the next line.
    GameObject* go = GameObject::Create(mesh->name);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    if (!material) {
        // A new material for each call, so objects made without one do not share their changes.
        material = std::make_shared<Material>();
        material->name = "Default-Material";
    }
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace oto
