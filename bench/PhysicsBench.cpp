// A ray against a 50,000-triangle mesh: through the bounding-volume hierarchy, against testing
// every triangle, and through Physics::Raycast in a scene of a hundred further colliders.
// A ray through the hierarchy must cost under 2 microseconds; both ways must find the same hits.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleBVH.h"

namespace {

using oto::Vector3;

// A bumpy sphere of 125 rings by 200 segments: 50,000 triangles (the 400 at the poles have no
// area and are left out of the hierarchy).
std::shared_ptr<oto::Mesh> BumpySphere() {
    constexpr int kRings = 125, kSegments = 200;
    auto m = std::make_shared<oto::Mesh>();
    for (int i = 0; i <= kRings; ++i) {
        const float theta = oto::math::PI * static_cast<float>(i) / kRings;
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2 * oto::math::PI * static_cast<float>(j) / kSegments;
            const float r = 1.5f + 0.05f * std::sin(7 * theta) * std::cos(5 * phi);
            m->vertices.emplace_back(r * std::sin(theta) * std::cos(phi), r * std::cos(theta),
                                     r * std::sin(theta) * std::sin(phi));
            m->uv.emplace_back(static_cast<float>(j) / kSegments, 1 - static_cast<float>(i) / kRings);
        }
    }
    auto index = [](int i, int j) { return static_cast<std::uint32_t>(i * (kSegments + 1) + j); };
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            // Outward: seen from outside these run clockwise.
            m->triangles.insert(m->triangles.end(), {index(i, j), index(i, j + 1), index(i + 1, j + 1)});
            m->triangles.insert(m->triangles.end(), {index(i, j), index(i + 1, j + 1), index(i + 1, j)});
        }
    }
    return m;
}

struct Scene {
    std::shared_ptr<oto::Mesh> mesh = BumpySphere();
    std::unique_ptr<oto::TriangleBVH> bvh;
    std::vector<Vector3> origins, directions;
    int hits = 0;
    bool same = true;
};

// 1024 rays from a shell around the mesh toward points near its centre: most hit, some pass
// by. Each goes elsewhere, so the hierarchy is read from memory rather than cache: the worst case.
Scene& TheScene() {
    static Scene scene = [] {
        Scene s;
        s.bvh = std::make_unique<oto::TriangleBVH>(*s.mesh);
        std::mt19937 rng(2024);
        std::normal_distribution<float> n(0, 1);
        std::uniform_real_distribution<float> u(-1.2f, 1.2f);
        for (int i = 0; i < 1024; ++i) {
            const Vector3 out = glm::normalize(Vector3(n(rng), n(rng), n(rng)));
            const Vector3 origin = out * 6.0f;
            s.origins.push_back(origin);
            s.directions.push_back(glm::normalize(Vector3(u(rng), u(rng), u(rng)) - origin));
        }
        for (size_t i = 0; i < s.origins.size(); ++i) {
            oto::TriangleBVH::Hit a, b;
            const bool ha = s.bvh->Raycast(s.origins[i], s.directions[i], oto::math::Infinity, false, a);
            const bool hb =
                s.bvh->RaycastBruteForce(s.origins[i], s.directions[i], oto::math::Infinity, false, b);
            s.same = s.same && ha == hb && (!ha || (a.triangle == b.triangle && a.t == b.t));
            s.hits += ha ? 1 : 0;
        }
        return s;
    }();
    return scene;
}

void Report(benchmark::State& state, const Scene& s) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(s.origins.size()));
    // Seconds per ray (printed with an SI prefix: "u" is microseconds).
    state.counters["per_ray"] =
        benchmark::Counter(static_cast<double>(s.origins.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_rays"] = s.hits;
    state.counters["triangles"] = s.bvh->triangleCount();
}

void BM_RayMeshBVH(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.same) state.SkipWithError("the hierarchy and the plain loop found different hits");
    for (auto _ : state) {
        for (size_t i = 0; i < s.origins.size(); ++i) {
            oto::TriangleBVH::Hit h;
            benchmark::DoNotOptimize(
                s.bvh->Raycast(s.origins[i], s.directions[i], oto::math::Infinity, false, h));
            benchmark::DoNotOptimize(h);
        }
    }
    Report(state, s);
}
BENCHMARK(BM_RayMeshBVH);

// The game's rays are mostly like this: from one camera through a small patch of the screen
// that moves a little from frame to frame (a tool being dragged), so the same nodes serve.
void BM_RayMeshBVHCoherent(benchmark::State& state) {
    Scene& s = TheScene();
    const Vector3 eye{0.2f, 0.3f, 6};
    std::vector<Vector3> dirs;
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            const Vector3 target{0.3f + 0.01f * static_cast<float>(i), -0.2f + 0.01f * static_cast<float>(j),
                                 0};
            dirs.push_back(glm::normalize(target - eye));
        }
    }
    for (auto _ : state) {
        for (const Vector3& d : dirs) {
            oto::TriangleBVH::Hit h;
            benchmark::DoNotOptimize(s.bvh->Raycast(eye, d, oto::math::Infinity, false, h));
            benchmark::DoNotOptimize(h);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(dirs.size()));
    state.counters["per_ray"] =
        benchmark::Counter(static_cast<double>(dirs.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RayMeshBVHCoherent);

void BM_RayMeshBruteForce(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.same) state.SkipWithError("the hierarchy and the plain loop found different hits");
    for (auto _ : state) {
        for (size_t i = 0; i < s.origins.size(); ++i) {
            oto::TriangleBVH::Hit h;
            benchmark::DoNotOptimize(
                s.bvh->RaycastBruteForce(s.origins[i], s.directions[i], oto::math::Infinity, false, h));
            benchmark::DoNotOptimize(h);
        }
    }
    Report(state, s);
}
BENCHMARK(BM_RayMeshBruteForce)->Unit(benchmark::kMillisecond);

// The whole query: layer mask, a hundred small spheres beside the path, the mesh collider
// turned, scaled and moved (the ray goes into its space), hit point, normal and uv.
void BM_PhysicsRaycastScene(benchmark::State& state) {
    Scene& s = TheScene();
    static oto::World world;
    static const bool built = [&] {
        oto::GameObject* ear = oto::GameObject::Create("Ear");
        ear->SetLayer(4);
        ear->transform()->SetPosition({3.2f, 64.9f, -70});
        ear->transform()->SetRotation(oto::math::Euler(10, 30, 0));
        ear->transform()->SetLocalScale({1, 1, 1});
        ear->AddComponent<oto::MeshCollider>()->sharedMesh = s.mesh;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-20, 20);
        for (int i = 0; i < 100; ++i) {
            oto::GameObject* crumb = oto::GameObject::Create("Crumb");
            crumb->SetLayer(8);
            crumb->transform()->SetPosition(Vector3(3.2f, 64.9f, -70) + Vector3(u(rng), u(rng), u(rng)));
            crumb->AddComponent<oto::SphereCollider>()->radius = 0.2f;
        }
        return true;
    }();
    (void)built;
    const Vector3 offset{3.2f, 64.9f, -70};
    const oto::Quaternion turn = oto::math::Euler(10, 30, 0);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (size_t i = 0; i < s.origins.size(); ++i) {
            oto::RaycastHit hit;
            hits += oto::Physics::Raycast(offset + turn * s.origins[i], turn * s.directions[i], hit, 100, 16)
                        ? 1
                        : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    if (hits != s.hits) state.SkipWithError("the scene query found other hits than the mesh alone");
    Report(state, s);
}
BENCHMARK(BM_PhysicsRaycastScene);

void BM_BuildBVH50k(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        oto::TriangleBVH bvh(*s.mesh);
        benchmark::DoNotOptimize(bvh);
    }
}
BENCHMARK(BM_BuildBVH50k)->Unit(benchmark::kMillisecond);

}  // namespace
