#pragma once
// Meshes with known geometry and a fixture with a fresh world and default physics settings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/Mesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace oto::physics_test {

// A unit quad in the z = 0 plane facing -Z (toward a viewer looking along +Z). Corner uv:
// (-0.5, -0.5) -> (0, 0), (0.5, 0.5) -> (1, 1). Triangle 0 is the half above the diagonal
// y = x, triangle 1 the half below it.
inline std::shared_ptr<Mesh> QuadMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->RecalculateNormals();
    return m;
}

// The cube [-0.5, 0.5]^3 with outward faces in the order +X, -X, +Y, -Y, +Z, -Z; face f is
// triangles 2f and 2f + 1. On face n the tangents are t2 = +Y (+Z on the Y faces) and
// t1 = cross(n, t2); a point n / 2 + s1 t1 / 2 + s2 t2 / 2 has uv ((s1 + 1) / 2, (s2 + 1) / 2) and
// lies in triangle 2f when s2 > s1.
inline std::shared_ptr<Mesh> BoxMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        const Vector3 t2 = std::abs(n.y) > 0 ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        const Vector3 t1 = glm::cross(n, t2);
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        const float s[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& c : s) {
            m->vertices.push_back(n * 0.5f + t1 * (c[0] * 0.5f) + t2 * (c[1] * 0.5f));
            m->uv.emplace_back((c[0] + 1) / 2, (c[1] + 1) / 2);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->triangles.push_back(base + i);
    }
    m->RecalculateNormals();
    return m;
}

// A latitude-longitude sphere around the origin with outward faces.
inline std::shared_ptr<Mesh> SphereMesh(int rings, int segments, float radius) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    for (int i = 0; i <= rings; ++i) {
        const float theta = math::PI * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * math::PI * static_cast<float>(j) / static_cast<float>(segments);
            m->vertices.push_back(radius * Vector3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                                   std::sin(theta) * std::sin(phi)));
            m->uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                               1 - static_cast<float>(i) / static_cast<float>(rings));
        }
    }
    auto index = [&](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 n = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
        if (glm::dot(n, m->vertices[a] + m->vertices[b] + m->vertices[c]) < 0) std::swap(b, c);
        m->triangles.insert(m->triangles.end(), {a, b, c});
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            add(index(i, j), index(i + 1, j), index(i + 1, j + 1));
            add(index(i, j), index(i + 1, j + 1), index(i, j + 1));
        }
    }
    m->RecalculateNormals();
    return m;
}

// An n x n grid over [0, 1]^2 in the XZ plane with random heights, facing +Y.
inline std::shared_ptr<Mesh> NoisyGrid(int n, unsigned seed) {
    auto m = std::make_shared<Mesh>();
    m->name = "grid";
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> height(-0.05f, 0.05f);
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const float x = static_cast<float>(i) / static_cast<float>(n),
                        z = static_cast<float>(j) / static_cast<float>(n);
            m->vertices.emplace_back(x, height(rng), z);
            m->uv.emplace_back(x, z);
        }
    }
    auto index = [&](int i, int j) { return static_cast<std::uint32_t>(i * (n + 1) + j); };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // cross((0,0,1), (1,0,1)) = (0, 1, 0): these wind to face up.
            m->triangles.insert(m->triangles.end(), {index(i, j), index(i, j + 1), index(i + 1, j + 1)});
            m->triangles.insert(m->triangles.end(), {index(i, j), index(i + 1, j + 1), index(i + 1, j)});
        }
    }
    return m;
}

class PhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetToDefaults();
    }
    void TearDown() override { Physics::ResetToDefaults(); }

    // An object at `position` on `layer`, with a collider of type T.
    template <class T>
    T* Make(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        return go->AddComponent<T>();
    }

    World world;
};

}  // namespace oto::physics_test
