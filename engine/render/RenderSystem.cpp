#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/GLES.h"
#include "engine/render/Light.h"
#include "engine/render/LitShader.h"
#include "engine/render/MeshGpuCache.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiRenderer.h"

namespace oto {
namespace {

using gles::GpuMesh;
using gles::LitShader;

std::map<World*, int> g_Systems;
RenderSystem::FrameStats g_Last;
RenderSystem::FrameStats g_Frame;
bool g_OnlyCaptured = false;

struct DrawItem {
    const GpuMesh* mesh;
    const Material* material;
    Matrix4 model;
    Bounds bounds;
    int layer;
    int queue;
    int sortingOrder;
    float distance;
    size_t order;
};

bool OnLayer(int mask, int layer) {
    return layer >= 0 && layer < 32 &&
           (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
}

Vector3 Linear(const Color& c, float scale = 1.0f) {
    auto f = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
    return Vector3(f(c.r), f(c.g), f(c.b)) * scale;
}

// The view's six planes (normals inward) from a GL clip matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& viewProj) {
    const Matrix4 t = glm::transpose(viewProj);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Outside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        const float reach = glm::dot(b.extents, glm::abs(n));
        if (glm::dot(n, b.center) + p.w + reach < 0) return true;
    }
    return false;
}

Bounds WorldBounds(const Matrix4& m, const Bounds& local) {
    const Vector3 e = local.extents;
    return {math::MultiplyPoint3x4(m, local.center),
            glm::abs(Vector3(m[0])) * e.x + glm::abs(Vector3(m[1])) * e.y + glm::abs(Vector3(m[2])) * e.z};
}

// Seen for a renderer whose material slot is empty: loud pink, as a missing material should be.
const Material& MissingMaterial() {
    static const Material missing = [] {
        Material m("Unlit/Color");
        m.name = "Missing";
        m.color = Color::magenta;
        return m;
    }();
    return missing;
}

// How much a light matters to a box: directional lights always, others by their falloff.
float Importance(const Light& light, const Bounds& b) {
    const float brightness = light.intensity * std::max({light.color.r, light.color.g, light.color.b});
    if (brightness <= 0) return 0;
    if (light.type == LightType::Directional) return 1e6f + brightness;
    const float reach = light.range + glm::length(b.extents);
    const float d = glm::distance(light.transform()->position(), b.center);
    if (d >= reach || light.range <= 0) return 0;
    const float r = d / reach;
    return brightness * (1 - r * r) / (1 + 25 * r * r);
}

void SetLights(const LitShader& s, const std::vector<Light*>& lights, const DrawItem& item) {
    std::array<std::pair<float, const Light*>, 16> candidates{};
    size_t count = 0;
    for (const Light* light : lights) {
        if (!OnLayer(light->cullingMask, item.layer)) continue;
        const float importance = Importance(*light, item.bounds);
        if (importance <= 0) continue;
        if (count < candidates.size()) {
            candidates[count++] = {importance, light};
        } else {
            auto weakest = std::min_element(candidates.begin(), candidates.end());
            if (weakest->first < importance) *weakest = {importance, light};
        }
    }
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    const int used = static_cast<int>(std::min<size_t>(count, gles::kMaxLights));
    std::array<Vector4, gles::kMaxLights> pos{};
    std::array<Vector3, gles::kMaxLights> color{};
    std::array<Vector3, gles::kMaxLights> spotDir{};
    std::array<Vector4, gles::kMaxLights> params{};
    for (int i = 0; i < used; ++i) {
        const Light& l = *candidates[static_cast<size_t>(i)].second;
        const Transform* t = l.transform();
        color[static_cast<size_t>(i)] = Linear(l.color, l.intensity);
        if (l.type == LightType::Directional) {
            pos[static_cast<size_t>(i)] = Vector4(-t->forward(), 0);
        } else {
            pos[static_cast<size_t>(i)] = Vector4(t->position(), 1);
            const float range = std::max(l.range, 1e-4f);
            const bool spot = l.type == LightType::Spot;
            const float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
            params[static_cast<size_t>(i)] = {1.0f / (range * range), std::cos(half), std::cos(half * 0.8f),
                                              spot ? 1.0f : 0.0f};
            spotDir[static_cast<size_t>(i)] = t->forward();
        }
    }
    glUniform1i(s.lightCount, used);
    if (used == 0) return;
    glUniform4fv(s.lightPos, used, glm::value_ptr(pos[0]));
    glUniform3fv(s.lightColor, used, glm::value_ptr(color[0]));
    glUniform3fv(s.lightSpotDir, used, glm::value_ptr(spotDir[0]));
    glUniform4fv(s.lightParams, used, glm::value_ptr(params[0]));
}

void Draw(const LitShader& s, const DrawItem& item, const std::vector<Light*>& lights,
          const Texture* target) {
    const Material& m = *item.material;
    switch (m.renderMode) {
        case RenderMode::Opaque:
        case RenderMode::Cutout:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case RenderMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case RenderMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    // A mirroring transform turns the winding around.
    const glm::mat3 linear(item.model);
    const float det = glm::determinant(linear);
    glFrontFace(det < 0 ? GL_CCW : GL_CW);
    const glm::mat3 normalMatrix = std::fabs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;

    glUniformMatrix4fv(s.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(s.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(s.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(s.emission, m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
    glUniform1i(s.lit, m.lit ? 1 : 0);
    glUniform1i(s.alphaTest, m.renderMode == RenderMode::Cutout ? 1 : 0);
    glUniform1f(s.cutoff, m.cutoff);
    glUniform1f(s.glossiness, std::clamp(m.glossiness, 0.0f, 1.0f));
    glUniform4f(s.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);

    glActiveTexture(GL_TEXTURE0);
    // A camera's own target cannot be read while it is drawn into.
    Texture* texture = m.mainTexture.get() != target ? m.mainTexture.get() : nullptr;
    GLuint name = texture != nullptr ? texture->GetNativeTexture() : 0;
    if (name == 0) name = Texture2D::whiteTexture()->GetNativeTexture();
    glBindTexture(GL_TEXTURE_2D, name);
    if (m.lit) SetLights(s, lights, item);

    glBindVertexArray(item.mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++g_Frame.drawCalls;
}

void Clear(const Camera& camera) {
    GLbitfield bits = 0;
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        bits = GL_DEPTH_BUFFER_BIT;
    }
    if (bits != 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClear(bits);
    }
}

void DrawCamera(Camera& camera) {
    const LitShader& s = gles::GetLitShader();
    if (s.program == 0) return;
    GLuint framebuffer = 0;
    if (camera.targetTexture) {
        framebuffer = camera.targetTexture->GetNativeFramebuffer();
        if (framebuffer == 0) return;
    }
    const Rect r = camera.pixelRect();
    const auto x = static_cast<GLint>(std::lround(r.x));
    const auto y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::lround(r.x + r.width)) - x;
    const auto h = static_cast<GLsizei>(std::lround(r.y + r.height)) - y;
    if (w <= 0 || h <= 0) return;
    ++g_Frame.cameras;

    // A blurred camera draws into the blur's own texture, which is then laid over its rect.
    CameraBlur* blur = camera.GetComponent<CameraBlur>();
    const GLuint target = framebuffer;
    GLint vx = x;
    GLint vy = y;
    if (blur != nullptr && blur->Active()) {
        const bool keep = camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing;
        framebuffer = blur->BeginCapture(target, x, y, w, h, keep);
        if (framebuffer == 0) {
            framebuffer = target;
            blur = nullptr;
        } else {
            vx = 0;
            vy = 0;
        }
    } else {
        blur = nullptr;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vx, vy, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, w, h);
    Clear(camera);

    const Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const auto planes = FrustumPlanes(viewProj);
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();

    std::vector<DrawItem> items;
    for (Renderer* renderer : Renderer::allRenderers()) {
        const int layer = renderer->gameObject()->layer();
        if (!OnLayer(camera.cullingMask, layer)) continue;
        renderer->PrepareForCamera(camera);
        const GpuMesh* mesh = gles::MeshGpuCache::Get(renderer->RenderMesh());
        if (mesh == nullptr) continue;
        const Matrix4 model = renderer->RenderMatrix();
        const Bounds bounds = WorldBounds(model, mesh->localBounds);
        if (Outside(planes, bounds)) {
            ++g_Frame.culled;
            continue;
        }
        const float distance =
            camera.orthographic ? glm::dot(bounds.center - eye, forward) : glm::distance(bounds.center, eye);
        const auto& materials = renderer->sharedMaterials();
        const size_t passes = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < passes; ++i) {
            const Material* m =
                i < materials.size() && materials[i] ? materials[i].get() : &MissingMaterial();
            items.push_back({mesh, m, model, bounds, layer, m->GetRenderQueue(), renderer->sortingOrder,
                             distance, items.size()});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool blended = a.material->IsBlended();
        if (blended != b.material->IsBlended()) return !blended;
        if (blended) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        }
        return a.distance < b.distance;
    });

    glUseProgram(s.program);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(s.cameraPos, eye.x, eye.y, eye.z);
    glUniform1i(s.mainTex, 0);
    const float ambient = RenderSettings::ambientIntensity;
    const bool flat = RenderSettings::ambientMode == AmbientMode::Flat;
    const Vector3 sky =
        Linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientSkyColor, ambient);
    const Vector3 equator =
        Linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientEquatorColor, ambient);
    const Vector3 ground =
        Linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientGroundColor, ambient);
    glUniform3fv(s.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(s.ambientEquator, 1, glm::value_ptr(equator));
    glUniform3fv(s.ambientGround, 1, glm::value_ptr(ground));

    const std::vector<Light*>& lights = Light::GetLights();
    for (const DrawItem& item : items) Draw(s, item, lights, camera.targetTexture.get());

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (blur != nullptr) blur->Finish(target, x, y, w, h);
}

}  // namespace

void RenderSystem::Attach(World& world) {
    if (g_Systems.contains(&world)) return;
    UiRenderer::SyncTextMeasurer();
    g_Systems[&world] = world.AddSystem(FramePhase::Render, [] {
        if (g_OnlyCaptured && !ScreenCapture::hasPending()) {
            // The text measurer still follows the context, so the layout is what a drawn frame has.
            UiRenderer::SyncTextMeasurer();
            g_Last = {};
            return;
        }
        RenderFrame();
    });
}

void RenderSystem::Detach(World& world) {
    auto it = g_Systems.find(&world);
    if (it == g_Systems.end()) return;
    world.RemoveSystem(it->second);
    g_Systems.erase(it);
}

void RenderSystem::SetDrawOnlyCaptured(bool on) {
    g_OnlyCaptured = on;
}

bool RenderSystem::drawOnlyCaptured() {
    return g_OnlyCaptured;
}

void RenderSystem::RenderFrame() {
    g_Frame = {};
    UiRenderer::SyncTextMeasurer();
    if (gles::Available()) {
        // What no camera covers shows black.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, Screen::width(), Screen::height());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        std::vector<Camera*> cameras = Camera::allCameras();
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            const bool aScreen = !a->targetTexture;
            const bool bScreen = !b->targetTexture;
            if (aScreen != bScreen) return !aScreen;
            return a->depth < b->depth;
        });
        // The UI: screen-space camera canvases after their camera, overlay canvases last.
        UiRenderer::BeginFrame();
        for (Camera* camera : cameras) {
            DrawCamera(*camera);
            UiRenderer::DrawCameraCanvases(*camera);
        }
        UiRenderer::EndFrame();
        gles::MeshGpuCache::Collect();
    }
    g_Last = g_Frame;
    ScreenCapture::WritePending();
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!gles::Available()) return;
    g_Frame = {};
    DrawCamera(camera);
}

const RenderSystem::FrameStats& RenderSystem::lastFrameStats() {
    return g_Last;
}

}  // namespace oto
