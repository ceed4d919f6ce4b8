/*
 * Draws a world's frame with OpenGL ES: cameras that render to textures first, then those on the
 * screen, each followed by its canvases, with overlay UI last. For each camera, DrawCamera
 * collects the renderers in view as DrawItems, sorts them and hands them to Draw, which picks a
 * shader variant and lights and sets only the GL state that differs from the draw before. Attach
 * hooks RenderFrame into the world's Render phase. The counters and the two switches are file
 * globals shared by all worlds, and the GL calls need their context current on the calling thread.
 */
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
#include "engine/render/LitShaderReference.h"
#include "engine/render/MeshGpuCache.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiRenderer.h"

namespace oto {
namespace {

using gles::GpuMesh;
using gles::LitShader;

// A lit mesh whose triangles cover at most this many pixels each (on average, by its bounds) is
// lit at its vertices if its highlight is broad (glossiness up to 0.3), or up to glossiness 0.5
// where its normals turn little across a triangle against the highlight's width.
constexpr float kVertexLitMaxPixelsPerTriangle = 2048.0f;
constexpr float kVertexLitBroadGlossiness = 0.3f;
constexpr float kVertexLitMaxGlossiness = 0.5f;
constexpr float kVertexLitSpreadPerLobe = 1.0f;

// The angle (radians) from the mirror direction at which the highlight falls to half:
// cos(a)^e = 1/2 with e = 2^(1 + 10 glossiness).
float HighlightWidth(float glossiness) {
    // Glossiness 0.3 gives exponent 16 and about 0.29 rad (17 degrees); 0.5 gives 64 and about
    // 0.15 rad (8 degrees). The limit on normal spread in Draw therefore tightens as the highlight
    // sharpens.
    return std::acos(std::pow(0.5f, 1.0f / std::exp2(1.0f + 10.0f * glossiness)));
}

// The handle AddSystem returned for each attached world, which Detach needs to remove it.
std::map<World*, int> g_Systems;
RenderSystem::FrameStats g_Last;
// Counts in progress; RenderFrame copies them to g_Last only when the frame is done, so readers
// don't see a half-counted frame.
RenderSystem::FrameStats g_Frame;
bool g_OnlyCaptured = false;
bool g_Reference = false;

// One material of one renderer, for one camera. The mesh and material are borrowed pointers, so an
// item must not outlive the DrawCamera call that built it.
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
    bool coversView;   // its box covers 90 % of a screen-sized view
    float screenArea;  // about how many pixels its box covers
};

bool OnLayer(int mask, int layer) {
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    return layer >= 0 && layer < 32 &&
           (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
}

Vector3 Linear(const Color& c, float scale = 1.0f) {
    // Approximates sRGB to linear with a 2.2 power: 0.5 becomes about 0.22. Negative channels are
    // cut to 0, since pow would return NaN for them. The scale applies after the conversion, so
    // doubling an intensity doubles the light.
    auto f = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
    return Vector3(f(c.r), f(c.g), f(c.b)) * scale;
}

// The view's six planes (normals inward) from a GL clip matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& viewProj) {
    // glm stores columns, so the transpose makes t[i] the matrix's row i. A point is inside when
    // -w <= x, y, z <= w, and each plane is one of those tests: row 3 + row 0 is x >= -w. The
    // planes are not normalised, which is fine for Outside, as it looks only at signs.
    const Matrix4 t = glm::transpose(viewProj);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Outside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The farthest the box extends along this plane's normal. If even that corner lies behind
        // the plane, the whole box is out. A box near a corner of the view can be kept though it
        // is not visible; that costs a draw but loses nothing.
        const float reach = glm::dot(b.extents, glm::abs(n));
        if (glm::dot(n, b.center) + p.w + reach < 0) return true;
    }
    return false;
}

// How much of the view a box covers, by its corners' on-screen rectangle: 1 when the eye is inside
// it; `behind` when it reaches behind the eye (then the rectangle is unknown and 1 is returned).
float CoveredFraction(const Matrix4& viewProj, const Bounds& b, const Vector3& eye, bool& behind) {
    behind = false;
    const Vector3 lo = b.center - b.extents;
    const Vector3 hi = b.center + b.extents;
    // An enclosing box, such as a sky dome around the eye, counts as full cover with `behind` left
    // false, so it can still count as a covering mesh.
    if (glm::all(glm::greaterThanEqual(eye, lo)) && glm::all(glm::lessThanEqual(eye, hi))) return 1;
    Vector2 min(1e9f), max(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vector4 clip = viewProj * Vector4(corner, 1);
        // Dividing by a w of zero or less would mirror the corner or send it to infinity, so the
        // rectangle is given up.
        if (clip.w <= 1e-6f) {
            behind = true;
            return 1;
        }
        const Vector2 ndc = Vector2(clip) / clip.w;
        min = glm::min(min, ndc);
        max = glm::max(max, ndc);
    }
    // Clamping drops what lies off screen. The full view is 2 x 2 in these units, hence the factor
    // 0.25: x from -0.5 to 1 and y from -1 to 1 gives 1.5 * 2 * 0.25 = 0.75.
    min = glm::clamp(min, Vector2(-1), Vector2(1));
    max = glm::clamp(max, Vector2(-1), Vector2(1));
    return (max.x - min.x) * (max.y - min.y) * 0.25f;
}

Bounds WorldBounds(const Matrix4& m, const Bounds& local) {
    // The new half size on each axis is the sum of the absolute contributions of the three old
    // ones. A cube of half size 1 turned 45 degrees about Y gets 1.41 in X and Z, so the box still
    // encloses the mesh but is not tight.
    const Vector3 e = local.extents;
    return {math::MultiplyPoint3x4(m, local.center),
            glm::abs(Vector3(m[0])) * e.x + glm::abs(Vector3(m[1])) * e.y + glm::abs(Vector3(m[2])) * e.z};
}

// Seen for a renderer whose material slot is empty: loud pink, as a missing material should be.
const Material& MissingMaterial() {
    // Static because draw items keep a pointer to it; it is built on first use.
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
    // The brightest channel decides, so a pure blue light ranks the same as a white one of equal
    // intensity. A result of 0 makes PickLights drop the light.
    const float brightness = light.intensity * std::max({light.color.r, light.color.g, light.color.b});
    if (brightness <= 0) return 0;
    // The large offset puts directional lights ahead of others at ordinary intensities, while
    // brightness still ranks them among themselves.
    if (light.type == LightType::Directional) return 1e6f + brightness;
    // The range is widened by the radius of the sphere around the box, so a light that touches
    // only the edge of a large mesh is not dropped.
    const float reach = light.range + glm::length(b.extents);
    const float d = glm::distance(light.transform()->position(), b.center);
    if (d >= reach || light.range <= 0) return 0;
    // Falls smoothly to 0 at the edge of reach: halfway out, r = 0.5 gives 0.75 / 7.25, about 0.10
    // of the brightness.
    const float r = d / reach;
    return brightness * (1 - r * r) / (1 + 25 * r * r);
}

// The lights that reach a draw, strongest first, as the shader takes them.
struct LightSet {
    // Slots from `used` on stay zero. The kinds also go into the shader variant, so the slot order
    // here must match the order the uniforms are uploaded in.
    int used = 0;
    std::array<std::uint8_t, gles::kMaxLights> kinds{};
    std::array<Vector4, gles::kMaxLights> pos{};
    std::array<Vector3, gles::kMaxLights> color{};
    std::array<Vector3, gles::kMaxLights> spotDir{};
    std::array<Vector4, gles::kMaxLights> params{};
};

// Keeps up to 16 candidates without allocating, sorts them by importance and converts the first
// kMaxLights. Lights whose mask leaves out the item's layer are skipped.
LightSet PickLights(const std::vector<Light*>& lights, const DrawItem& item) {
    std::array<std::pair<float, const Light*>, 16> candidates{};
    size_t count = 0;
    for (const Light* light : lights) {
        if (!OnLayer(light->cullingMask, item.layer)) continue;
        const float importance = Importance(*light, item.bounds);
        if (importance <= 0) continue;
        if (count < candidates.size()) {
            candidates[count++] = {importance, light};
        } else {
            // The list is full here, so each entry is a real light and the weakest gives way to a
            // stronger newcomer.
            auto weakest = std::min_element(candidates.begin(), candidates.end());
            if (weakest->first < importance) *weakest = {importance, light};
        }
    }
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    LightSet set;
    set.used = static_cast<int>(std::min<size_t>(count, gles::kMaxLights));
    for (size_t i = 0; i < static_cast<size_t>(set.used); ++i) {
        const Light& l = *candidates[i].second;
        const Transform* t = l.transform();
        set.color[i] = Linear(l.color, l.intensity);
        if (l.type == LightType::Directional) {
            set.kinds[i] = gles::LitVariant::kDirectional;
            // With w = 0 this is a direction, pointing from the surface towards the light; the
            // other kinds store a position with w = 1.
            set.pos[i] = Vector4(-t->forward(), 0);
        } else {
            const float range = std::max(l.range, 1e-4f);
            const bool spot = l.type == LightType::Spot;
            const float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
            set.kinds[i] = spot ? gles::LitVariant::kSpot : gles::LitVariant::kPoint;
            set.pos[i] = Vector4(t->position(), 1);
            // Inverse squared range, cosines of the outer and inner cone edges, and a spot flag. A
            // 30 degree spot has edges at 15 and 12 degrees, cosines of about 0.966 and 0.978. The
            // inner edge has the larger cosine.
            set.params[i] = {1.0f / (range * range), std::cos(half), std::cos(half * 0.8f), spot ? 1.0f : 0.0f};
            set.spotDir[i] = t->forward();
        }
    }
    return set;
}

void SetLights(const LitShader& s, const LightSet& set) {
    if (set.used == 0) return;
    // The arrays are contiguous, so the address of the first element uploads all the used slots at
    // once.
    glUniform4fv(s.lightPos, set.used, glm::value_ptr(set.pos[0]));
    glUniform3fv(s.lightColor, set.used, glm::value_ptr(set.color[0]));
    glUniform3fv(s.lightSpotDir, set.used, glm::value_ptr(set.spotDir[0]));
    glUniform4fv(s.lightParams, set.used, glm::value_ptr(set.params[0]));
}

// The GL state the camera's draws set, so that a draw changes only what differs from the last.
struct PassState {
    // A fresh state holds values no draw can ask for, so the first draw sets everything. It stays
    // true only while nothing else touches this GL state, so each camera starts with a new one.
    GLuint program = 0;
    int blend = -1;  // -1 unknown, 0 off, 1 alpha, 2 additive
    int depthWrite = -1;
    int cull = -1;
    int frontFace = -1;
    GLuint vertexArray = 0;
    std::vector<GLuint> programsReady;  // the variants whose per-camera uniforms are set
};

struct CameraUniforms {
    Matrix4 viewProj;
    Vector3 eye;
    Vector3 sky, equator, ground;
};

void UseShader(const LitShader& s, PassState& state, const CameraUniforms& u) {
    if (state.program == s.program) return;
    glUseProgram(s.program);
    state.program = s.program;
    // GL keeps uniforms with the program, so coming back to a variant already prepared for this
    // camera needs only glUseProgram.
    if (std::find(state.programsReady.begin(), state.programsReady.end(), s.program) != state.programsReady.end())
        return;
    state.programsReady.push_back(s.program);
    glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, glm::value_ptr(u.viewProj));
    glUniform3f(s.cameraPos, u.eye.x, u.eye.y, u.eye.z);
    glUniform1i(s.mainTex, 0);
    glUniform3fv(s.ambientSky, 1, glm::value_ptr(u.sky));
    glUniform3fv(s.ambientEquator, 1, glm::value_ptr(u.equator));
    glUniform3fv(s.ambientGround, 1, glm::value_ptr(u.ground));
}

// Issues one item. The shader variant depends on material, size on screen and lights, so lights
// are picked before the shader is fetched, and the shader is bound before the uniforms are set.
void Draw(const DrawItem& item, const std::vector<Light*>& lights, const Texture* target, PassState& state,
          const CameraUniforms& u) {
    const Material& m = *item.material;
    const bool cutout = m.renderMode == RenderMode::Cutout;
    const float glossiness = std::clamp(m.glossiness, 0.0f, 1.0f);
    gles::LitVariant variant;
    variant.lit = m.lit;
    variant.cutout = cutout;
    variant.highlight = m.lit && glossiness > 0;
    // Small triangles light as well at their corners, unless a sharp highlight would show it.
    const float triangles = static_cast<float>(std::max(item.mesh->indexCount / 3, 1));
    // A mesh of 12 triangles qualifies up to 12 * 2048 = 24576 pixels. Items that reach behind the
    // eye carry the full view as their area, so they need many triangles to qualify. Double-sided
    // materials are lit per pixel.
    variant.perVertex = m.lit && !m.doubleSided && item.screenArea <= kVertexLitMaxPixelsPerTriangle * triangles &&
                        (glossiness <= kVertexLitBroadGlossiness ||
                         (glossiness <= kVertexLitMaxGlossiness &&
                          item.mesh->normalSpread <= kVertexLitSpreadPerLobe * HighlightWidth(glossiness)));
    // A camera's own target cannot be read while it is drawn into.
    Texture* texture = m.mainTexture.get() != target ? m.mainTexture.get() : nullptr;
    GLuint name = texture != nullptr ? texture->GetNativeTexture() : 0;
    variant.textured = name != 0;
    // The reference shader is fetched without a variant and so cannot be told that there is no
    // texture; the white one stands in.
    if (name == 0 && g_Reference) name = Texture2D::whiteTexture()->GetNativeTexture();
    LightSet lightSet;
    if (m.lit) {
        lightSet = PickLights(lights, item);
        variant.lights = lightSet.kinds;
    }
    const LitShader& s = g_Reference ? gles::GetReferenceLitShader() : gles::GetLitShader(variant);
    // Nothing has been bound or counted yet, so a shader that failed to build just drops this
    // draw.
    if (s.program == 0) return;
    UseShader(s, state, u);
    if (g_Reference) {
        glUniform1i(s.referenceLit, m.lit ? 1 : 0);
        glUniform1i(s.referenceAlphaTest, cutout ? 1 : 0);
        glUniform1i(s.referenceLightCount, lightSet.used);
    }
    const int blend = m.renderMode == RenderMode::Transparent ? 1 : m.renderMode == RenderMode::Additive ? 2 : 0;
    if (blend != state.blend) {
        if (blend == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (blend == 1) {
                // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5
                // gives 0.75. Using SRC_ALPHA for it too would square the source's alpha.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                // Additive draws add light and leave the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
        }
        state.blend = blend;
    }
    // Blended items are depth tested but don't write depth; otherwise one could hide another
    // blended surface drawn after it.
    const int depthWrite = blend == 0 ? 1 : 0;
    if (depthWrite != state.depthWrite) {
        glDepthMask(depthWrite != 0 ? GL_TRUE : GL_FALSE);
        state.depthWrite = depthWrite;
    }
    const int cull = m.doubleSided ? 0 : 1;
    if (cull != state.cull) {
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        state.cull = cull;
    }
    // A mirroring transform turns the winding around.
    const glm::mat3 linear(item.model);
    // Negative when an odd number of axes is mirrored, as with a scale of (-1, 1, 1). Without the
    // flip such a mesh would show its back faces and lose its front ones.
    const float det = glm::determinant(linear);
    const int frontFace = det < 0 ? 1 : 0;
    if (frontFace != state.frontFace) {
        glFrontFace(frontFace != 0 ? GL_CCW : GL_CW);
        state.frontFace = frontFace;
    }

    glUniformMatrix4fv(s.model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (m.lit) {
        // The inverse transpose keeps normals at right angles to a surface scaled unevenly: scale
        // (2, 1, 1) turns into (0.5, 1, 1). A transform flattened to no volume has no inverse, so
        // its matrix is used directly.
        const glm::mat3 normalMatrix = std::fabs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
        glUniformMatrix3fv(s.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        if (variant.highlight || g_Reference) {
            glUniform1f(s.glossiness, glossiness);
            // The same exponent as in HighlightWidth; change both together, or the choice of
            // vertex lighting no longer fits the highlight drawn.
            glUniform1f(s.exponent, std::exp2(1.0f + 10.0f * glossiness));
        }
        // The variants get emission already converted to linear, the reference shader gets it as
        // set in the material.
        const Vector3 emission = g_Reference ? Vector3(m.emissionColor.r, m.emissionColor.g, m.emissionColor.b)
                                             : Linear(m.emissionColor);
        glUniform3f(s.emission, emission.x, emission.y, emission.z);
    } else {
        glUniform3f(s.emission, m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
    }
    glUniform4f(s.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (cutout) glUniform1f(s.cutoff, m.cutoff);
    glUniform4f(s.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);

    // GetNativeTexture bound the texture (and uploaded what changed) on unit 0.
    if (m.lit) SetLights(s, lightSet);

    // Materials on the same mesh often follow one another, so the binding is remembered too.
    if (state.vertexArray != item.mesh->vertexArray) {
        glBindVertexArray(item.mesh->vertexArray);
        state.vertexArray = item.mesh->vertexArray;
    }
    gles::DrawTriangles(item.mesh->indexCount);
    if (item.coversView) gles::CountCoveringMesh();
    ++g_Frame.drawCalls;
}

void Clear(const Camera& camera) {
    GLbitfield bits = 0;
    // Skybox clears to the background colour just like SolidColor. With Nothing, no bits are set
    // and the earlier picture and depth remain.
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        bits = GL_DEPTH_BUFFER_BIT;
    }
    if (bits != 0) {
        // GL's write masks apply to clears as well, so a depth mask left off by an earlier draw
        // would silently keep the old depth. The scissor set by the caller limits the clear to the
        // camera's rect.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClear(bits);
    }
}

// Draws what one camera sees into its target or the screen. It returns before counting the camera
// when there is no shader, no framebuffer or an empty rect.
void DrawCamera(Camera& camera) {
    if (gles::GetLitShader(gles::LitVariant{}).program == 0) return;
    GLuint framebuffer = 0;
    if (camera.targetTexture) {
        framebuffer = camera.targetTexture->GetNativeFramebuffer();
        if (framebuffer == 0) return;
    }
    const Rect r = camera.pixelRect();
    const auto x = static_cast<GLint>(std::lround(r.x));
    const auto y = static_cast<GLint>(std::lround(r.y));
    // Rounds the far edge, not the width, so that neighbouring cameras meet without gap or
    // overlap. On a screen 1081 wide, halves split at 540.5 become 0 to 541 and 541 to 1081.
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
        // A camera that does not clear colour draws over what is already there, and the blur is
        // told so.
        const bool keep = camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing;
        framebuffer = blur->BeginCapture(target, x, y, w, h, keep);
        // If the capture cannot start, the camera draws unblurred straight into its target.
        if (framebuffer == 0) {
            framebuffer = target;
            blur = nullptr;
        } else {
            // The capture texture holds just the camera's rect, so drawing starts at its own
            // corner; x and y are used again in Finish.
            vx = 0;
            vy = 0;
        }
    } else {
        blur = nullptr;
    }

    gles::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vx, vy, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, w, h);
    Clear(camera);

    const Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const auto planes = FrustumPlanes(viewProj);
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    // Only views of (about) the screen's size count their covering meshes as full-screen passes.
    const bool screenSized = 2 * static_cast<long long>(w) * h >=
                             static_cast<long long>(Screen::width()) * Screen::height();

    std::vector<DrawItem> items;
    for (Renderer* renderer : Renderer::allRenderers()) {
        const int layer = renderer->gameObject()->layer();
        if (!OnLayer(camera.cullingMask, layer)) continue;
        // Must come before RenderMesh: a particle renderer builds its camera-facing squares here,
        // and the bounds used for culling come from that mesh.
        renderer->PrepareForCamera(camera);
        const GpuMesh* mesh = gles::MeshGpuCache::Get(renderer->RenderMesh());
        if (mesh == nullptr) continue;
        const Matrix4 model = renderer->RenderMatrix();
        const Bounds bounds = WorldBounds(model, mesh->localBounds);
        if (Outside(planes, bounds)) {
            ++g_Frame.culled;
            continue;
        }
        // An orthographic view orders by depth along its direction, since sideways offset says
        // nothing about what is in front. Both measures use the centre of the box, so large
        // overlapping blended meshes are ordered only roughly.
        const float distance =
            camera.orthographic ? glm::dot(bounds.center - eye, forward) : glm::distance(bounds.center, eye);
        bool behind = false;
        const float covered = CoveredFraction(viewProj, bounds, eye, behind);
        const auto& materials = renderer->sharedMaterials();
        // Each material draws the whole mesh once more. With no materials there is still one pass,
        // which falls back to the pink one.
        const size_t passes = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < passes; ++i) {
            const Material* m =
                i < materials.size() && materials[i] ? materials[i].get() : &MissingMaterial();
            items.push_back({mesh, m, model, bounds, layer, m->GetRenderQueue(), renderer->sortingOrder,
                             distance, items.size(), screenSized && !behind && covered >= 0.9f,
                             covered * static_cast<float>(w) * static_cast<float>(h)});
        }
    }
    // Queue first, then opaque before blended. Opaque items go near to far, so that the depth test
    // rejects hidden pixels before they are shaded; blended ones go by sortingOrder, then far to
    // near so they layer properly. The sort is stable, so several materials of one mesh, equal in
    // distance, keep their slot order when the other keys match.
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

    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a mesh's second material pass at the depth its first one wrote; LESS would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    // Unit 0 is where mainTex samples and where GetNativeTexture binds.
    glActiveTexture(GL_TEXTURE0);
    CameraUniforms u;
    u.viewProj = viewProj;
    u.eye = eye;
    const float ambient = RenderSettings::ambientIntensity;
    const bool flat = RenderSettings::ambientMode == AmbientMode::Flat;
    // Flat mode sends one colour in all three places, so the shader needs no separate mode.
    u.sky = Linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientSkyColor, ambient);
    u.equator = Linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientEquatorColor, ambient);
    u.ground = Linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientGroundColor, ambient);

    const std::vector<Light*>& lights = Light::GetLights();
    PassState state;
    for (const DrawItem& item : items) Draw(item, lights, camera.targetTexture.get(), state, u);

    // Puts back the state that UI drawing and the next camera start from. The vertex array is
    // unbound so that later buffer binds cannot change a mesh's own.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
    gles::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Runs last, when the capture is complete, and takes the target and the rect's real position,
    // not the capture's.
    if (blur != nullptr) blur->Finish(target, x, y, w, h);
}

// A screen camera that will clear all of the screen's colour and depth itself (a blurred one
// clears its own texture instead).
bool ClearsWholeScreen(Camera* camera) {
    // These tests follow the ways DrawCamera can skip or redirect its clear, and the rect is
    // rounded the same way. If DrawCamera gains another early return, add it here, or the screen
    // could keep an old picture.
    if (camera->targetTexture) return false;
    if (camera->clearFlags != CameraClearFlags::Skybox && camera->clearFlags != CameraClearFlags::SolidColor) return false;
    if (!camera->isActiveAndEnabled() || gles::GetLitShader(gles::LitVariant{}).program == 0) return false;
    if (const CameraBlur* blur = camera->GetComponent<CameraBlur>(); blur != nullptr && blur->Active()) return false;
    const Rect r = camera->pixelRect();
    return std::lround(r.x) <= 0 && std::lround(r.y) <= 0 && std::lround(r.x + r.width) >= Screen::width() &&
           std::lround(r.y + r.height) >= Screen::height();
}

}  // namespace

void RenderSystem::Attach(World& world) {
    // A second Attach does nothing. Worlds are known by address, so call Detach while the world
    // still exists; a new world at the same address would otherwise pass for attached.
    if (g_Systems.contains(&world)) return;
    UiRenderer::SyncTextMeasurer();
    g_Systems[&world] = world.AddSystem(FramePhase::Render, [] {
        if (g_OnlyCaptured && !ScreenCapture::hasPending()) {
            // The text measurer still follows the context, so the layout is what a drawn frame has.
            UiRenderer::SyncTextMeasurer();
            // A skipped frame reports zero draws instead of repeating the last drawn frame's
            // figures. RenderStats is not told, so its frame count stands still.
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

void RenderSystem::SetReferenceShading(bool on) {
    g_Reference = on;
}

bool RenderSystem::referenceShading() {
    return g_Reference;
}

void RenderSystem::SetDrawOnlyCaptured(bool on) {
    g_OnlyCaptured = on;
}

bool RenderSystem::drawOnlyCaptured() {
    return g_OnlyCaptured;
}

// Draws all cameras and the UI once and closes the frame's statistics. Without a GL context it
// draws nothing but still finishes a frame with zero counts.
void RenderSystem::RenderFrame() {
    g_Frame = {};
    UiRenderer::SyncTextMeasurer();
    RenderStats::BeginFrame();
    const std::int64_t cpuStart = RenderStats::timing() ? RenderStats::ProcessCpuMicros() : 0;
    if (gles::Available()) {
        std::vector<Camera*> cameras = Camera::allCameras();
        // Sorts a copy, leaving the cameras' own list alone. Texture cameras go first so that
        // screen cameras can show this frame's picture and not the last one. Lower depth draws
        // earlier, and ties keep their list order.
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            const bool aScreen = !a->targetTexture;
            const bool bScreen = !b->targetTexture;
            if (aScreen != bScreen) return !aScreen;
            return a->depth < b->depth;
        });
        // What no camera covers shows black; a camera that clears the whole screen makes that
        // clear a second write of every pixel, so it is left out then.
        gles::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // A scissor left on would cut the clear down to an old rect.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, Screen::width(), Screen::height());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        if (!std::any_of(cameras.begin(), cameras.end(), ClearsWholeScreen)) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // The UI: screen-space camera canvases after their camera, overlay canvases last.
        UiRenderer::BeginFrame();
        for (Camera* camera : cameras) {
            DrawCamera(*camera);
            UiRenderer::DrawCameraCanvases(*camera);
        }
        UiRenderer::EndFrame();
        // Comes after the last camera, when no draw item points into the cache any more.
        gles::MeshGpuCache::Collect();
    }
    RenderStats::current().cameras = g_Frame.cameras;
    if (RenderStats::timing() && gles::Available()) {
        // The frame's CPU includes the rasterizer's threads: wait until they are done.
        glFinish();
        RenderStats::current().cpuMicros = RenderStats::ProcessCpuMicros() - cpuStart;
    }
    // Moves the current record to lastFrame(), so the camera count and CPU time have to be written
    // before it. Captures follow once the picture is complete.
    RenderStats::EndFrame();
    g_Last = g_Frame;
    ScreenCapture::WritePending();
}

// Draws a single camera at once, without its canvases. It resets the running counts, so call it
// outside RenderFrame; lastFrameStats() keeps the figures of the last full frame.
void RenderSystem::RenderCamera(Camera& camera) {
    if (!gles::Available()) return;
    g_Frame = {};
    DrawCamera(camera);
}

const RenderSystem::FrameStats& RenderSystem::lastFrameStats() {
    return g_Last;
}

}  // namespace oto
