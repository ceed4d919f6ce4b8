/*
 * Turns the live particles of the ParticleSystem on the same object into one world-space mesh of
 * camera-facing squares. PrepareForCamera has to run before the mesh is drawn, because positions
 * and facing are worked out for one camera and the next call overwrites them. It also fills in a
 * missing material or texture at that moment, so a renderer set up by Fields without either still
 * shows something once there are particles.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace oto {

ParticleSystemRenderer::ParticleSystemRenderer() : m_Mesh(std::make_shared<Mesh>()) {
    m_Mesh->name = "Particles";
}

const std::shared_ptr<Texture2D>& ParticleSystemRenderer::defaultTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize);
        t->name = "Default-Particle";
        t->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Measured from the pixel's centre and mapped to -1..1, which keeps the dot
                // symmetric: x = 0 gives -0.984 and x = 63 gives 0.984.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Full in the middle, fading smoothly to nothing at the rim.
                const float k = std::clamp(1 - r, 0.0f, 1.0f);
                // Smoothstep, flat at both ends so no edge shows: halfway out (k = 0.5) alpha is
                // 0.5, at three quarters (k = 0.25) it is 0.156.
                const float a = k * k * (3 - 2 * k);
                t->SetPixel(x, y, Color{1, 1, 1, a});
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

std::shared_ptr<Material> ParticleSystemRenderer::CreateDefaultMaterial(bool additive) {
    auto m = std::make_shared<Material>(additive ? "Unlit/Additive" : "Unlit/Transparent");
    m->name = additive ? "Default-Particle-Additive" : "Default-Particle";
    m->mainTexture = defaultTexture();
    return m;
}

void ParticleSystemRenderer::PrepareForCamera(const Camera& camera) {
    Mesh& mesh = *m_Mesh;
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.uv.clear();
    mesh.colors.clear();
    mesh.triangles.clear();
    // Marked before the early return below, so a system that has just run out of particles also
    // counts as a change and its old squares do not linger.
    mesh.MarkModified();
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->particleCount() == 0) return;

    if (!sharedMaterial()) {
        SetMaterial(CreateDefaultMaterial());
    } else if (!sharedMaterial()->mainTexture) {
        // Goes through material(), the renderer's own copy, so other users of the shared material
        // keep it without a texture.
        material()->mainTexture = defaultTexture();
    }

    const Transform* view = camera.transform();
    const Vector3 eye = view->position();
    const Vector3 forward = view->forward();
    const Vector3 right = view->right();
    const Vector3 up = view->up();
    const std::vector<Particle>& particles = system->particles();
    std::vector<size_t> order(particles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<Vector3> at(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) at[i] = system->WorldPosition(particles[i]);
    // Blending over what is behind needs the far particles first.
    if (sharedMaterial()->renderMode == RenderMode::Transparent) {
        // The whole system is a single draw, so the order of squares inside the mesh is the
        // blending order. Depth is taken along the view direction, and equal depths keep the
        // system's order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return glm::dot(at[a] - eye, forward) > glm::dot(at[b] - eye, forward);
        });
    }
    mesh.vertices.reserve(particles.size() * 4);
    mesh.normals.reserve(particles.size() * 4);
    mesh.uv.reserve(particles.size() * 4);
    mesh.colors.reserve(particles.size() * 4);
    mesh.triangles.reserve(particles.size() * 6);
    for (size_t i : order) {
        const Particle& p = particles[i];
        const float half = system->CurrentSize(p) * 0.5f;
        // Written as a negated test so that a NaN size is skipped as well as zero and negative
        // ones.
        if (!(half > 0)) continue;
        const Color color = system->CurrentColor(p);
        const float angle = p.rotation * math::Deg2Rad;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turns the square clockwise on screen for positive angles: at 90 degrees r points down
        // and u points right, so the top left corner moves to the top right.
        const Vector3 r = (right * c - up * s) * half;
        const Vector3 u = (right * s + up * c) * half;
        // Taken from the vertices written so far and not from the particle's index, since skipped
        // particles add none.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        // Bottom left, top left, top right, bottom right: clockwise seen from the camera.
        const Vector3 corners[4] = {at[i] - r - u, at[i] - r + u, at[i] + r + u, at[i] + r - u};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            mesh.vertices.push_back(corners[k]);
            mesh.normals.push_back(-forward);
            mesh.uv.push_back(uvs[k]);
            mesh.colors.push_back(color);
        }
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.triangles.push_back(base + k);
    }
}

void ParticleSystemRenderer::Fields(FieldReader& r) {
    std::shared_ptr<Material> one;
    std::vector<std::shared_ptr<Material>> list;
    r("material", one)("sharedMaterial", one)("materials", list)("sharedMaterials", list)("sortingOrder",
                                                                                          sortingOrder);
    // A list wins over a single material, and with neither the current materials stay as they are.
    if (!list.empty()) {
        SetSharedMaterials(std::move(list));
    } else if (one) {
        SetSharedMaterial(std::move(one));
    }
}

}  // namespace oto
