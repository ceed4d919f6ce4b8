/*
 * Blurs a camera's picture after it is drawn. BeginCapture supplies an off-screen framebuffer to
 * draw into, and Finish then shrinks that picture, blurs it across and down between two small
 * textures, and mixes it with the sharp one over the target rect. Finish must follow a successful
 * BeginCapture of the same size. The shader programs are shared by all instances and rebuilt when
 * the GL context generation changes.
 */
#include "engine/render/CameraBlur.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/device/Window.h"
#include "engine/render/GLES.h"
#include "engine/render/RenderTexture.h"

namespace oto {
namespace {

// Must match the loop limit of 8 in kBlur. The 32 there is 2 * 4 * 4, for a sigma of 4 taps, so
// changing the count means changing both.
constexpr int kTaps = 8;  // each side of the centre

// Needs no vertex buffer: vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3),
// and v_Uv runs 0 to 1 over the visible part.
const char* kVertex = R"(#version 300 es
out vec2 v_Uv;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blurs along one axis per pass; u_Step is the texture-coordinate distance between taps. Dividing
// by the total weight keeps the brightness unchanged.
const char* kBlur = R"(#version 300 es
precision highp float;
uniform sampler2D u_Tex;
uniform vec2 u_Step;
in vec2 v_Uv;
out vec4 o_Color;
void main() {
    // A Gaussian whose sigma is half the reach; the taps spread over the reach.
    vec4 sum = texture(u_Tex, v_Uv);
    float total = 1.0;
    for (int i = 1; i <= 8; ++i) {
        float w = exp(-float(i * i) / 32.0);
        vec2 d = u_Step * float(i);
        sum += w * (texture(u_Tex, v_Uv + d) + texture(u_Tex, v_Uv - d));
        total += 2.0 * w;
    }
    o_Color = sum / total;
}
)";

// Serves twice: as a plain copy with u_Mix at 0, and for the final blend.
const char* kMix = R"(#version 300 es
precision highp float;
uniform sampler2D u_Sharp;
uniform sampler2D u_Blurred;
uniform float u_Mix;
in vec2 v_Uv;
out vec4 o_Color;
void main() {
    o_Color = mix(texture(u_Sharp, v_Uv), texture(u_Blurred, v_Uv), u_Mix);
}
)";

struct Programs {
    GLuint blur = 0, mix = 0, vertexArray = 0;
    GLint blurTex = -1, blurStep = -1, mixSharp = -1, mixBlurred = -1, mixAmount = -1;
    unsigned generation = 0;
    bool failed = false;
};

// A failed build is remembered too, so it is not tried again on each call until the context
// changes. Old names are dropped without deleting them, as they mean nothing in a new context.
const Programs& GetPrograms() {
    static Programs p;
    const unsigned generation = Window::GLContextGeneration();
    if (p.generation == generation && (p.blur != 0 || p.failed)) return p;
    p = Programs{};
    p.generation = generation;
    p.blur = gles::BuildProgram(kVertex, kBlur, "CameraBlur");
    p.mix = gles::BuildProgram(kVertex, kMix, "CameraBlur mix");
    // One program may have built while the other did not, so callers must test `failed` and not
    // the program names.
    if (p.blur == 0 || p.mix == 0) {
        p.failed = true;
        return p;
    }
    p.blurTex = glGetUniformLocation(p.blur, "u_Tex");
    p.blurStep = glGetUniformLocation(p.blur, "u_Step");
    p.mixSharp = glGetUniformLocation(p.mix, "u_Sharp");
    p.mixBlurred = glGetUniformLocation(p.mix, "u_Blurred");
    p.mixAmount = glGetUniformLocation(p.mix, "u_Mix");
    glGenVertexArrays(1, &p.vertexArray);
    return p;
}

// A render texture of this size, made anew when the size changed.
void Fit(std::shared_ptr<RenderTexture>& t, int w, int h, int depth) {
    // Depth is not compared, which works because each texture is always requested with the same
    // depth: 24 for the capture, 0 for the small ones.
    if (t && t->width() == w && t->height() == h) return;
    t = std::make_shared<RenderTexture>(w, h, depth);
    t->name = "CameraBlur";
}

void DrawInto(const std::shared_ptr<RenderTexture>& target, int w, int h) {
    gles::BindFramebuffer(GL_FRAMEBUFFER, target->GetNativeFramebuffer());
    glViewport(0, 0, w, h);
    gles::DrawFullScreenTriangle();
}

}  // namespace

CameraBlur::CameraBlur() = default;
CameraBlur::~CameraBlur() = default;

// At 0 the final mix would show just the sharp picture, so the passes can be skipped.
bool CameraBlur::Active() const {
    return isActiveAndEnabled() && interpolation > 0;
}

// Returns the framebuffer to draw the camera into, or 0 when there is nothing to capture into.
unsigned CameraBlur::BeginCapture(unsigned targetFramebuffer, int x, int y, int w, int h, bool keepContent) {
    if (!gles::Available() || w <= 0 || h <= 0 || GetPrograms().failed) return 0;
    Fit(m_Capture, w, h, 24);
    const GLuint fbo = m_Capture->GetNativeFramebuffer();
    if (fbo == 0) return 0;
    if (keepContent) {
        gles::BindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer);
        gles::BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        // The scissor test also clips blits, so a leftover scissor rect would cut the copied
        // picture. Only colour is copied, not depth.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gles::CountFullScreenPass();
    }
    return fbo;
}

void CameraBlur::Finish(unsigned targetFramebuffer, int x, int y, int w, int h) {
    const Programs& p = GetPrograms();
    if (p.failed || !m_Capture) return;
    const float amount = std::clamp(interpolation, 0.0f, 1.0f);
    const int scale = std::clamp(downsample, 1, 8);
    // With a downsample of 4, 1920x1080 becomes 480x270. The lower limit of 1 matters for tiny
    // rects, where 3 / 8 would give 0.
    const int sw = std::max(1, w / scale);
    const int sh = std::max(1, h / scale);
    Fit(m_Small[0], sw, sh, 0);
    Fit(m_Small[1], sw, sh, 0);
    if (m_Small[0]->GetNativeFramebuffer() == 0 || m_Small[1]->GetNativeFramebuffer() == 0) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(p.vertexArray);
    // The mix program samples both units even at amount 0. Binding the capture here as well keeps
    // a small texture from being read while it is drawn into.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Capture->GetNativeTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Capture->GetNativeTexture());

    // Down: the sharp picture, sampled bilinearly into the small texture.
    glUseProgram(p.mix);
    glUniform1i(p.mixSharp, 0);
    glUniform1i(p.mixBlurred, 1);
    glUniform1f(p.mixAmount, 0.0f);
    DrawInto(m_Small[0], sw, sh);

    // Across, then up and down; the taps spread over the reach in small-texture pixels.
    const float reach =
        amount * std::max(0.0f, maxRadius) * static_cast<float>(h) / static_cast<float>(scale);
    // maxRadius is a fraction of the height: at full interpolation, 0.02 of 1080 with a downsample
    // of 4 is a reach of 5.4 small pixels, or 0.675 between taps.
    const float spacing = reach / kTaps;
    glUseProgram(p.blur);
    glUniform1i(p.blurTex, 0);
    // The two small textures swap roles between passes, since a texture must not be sampled while
    // it is the render target.
    glBindTexture(GL_TEXTURE_2D, m_Small[0]->GetNativeTexture());
    glUniform2f(p.blurStep, spacing / static_cast<float>(sw), 0.0f);
    DrawInto(m_Small[1], sw, sh);
    glBindTexture(GL_TEXTURE_2D, m_Small[1]->GetNativeTexture());
    glUniform2f(p.blurStep, 0.0f, spacing / static_cast<float>(sh));
    DrawInto(m_Small[0], sw, sh);

    // Back over the camera's rect: the blurred copy takes over within the first third.
    glUseProgram(p.mix);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Small[0]->GetNativeTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Capture->GetNativeTexture());
    const float t = std::clamp(amount * 3.0f, 0.0f, 1.0f);
    // A smooth step: an interpolation of 1/6 gives t = 0.5 and an even mix. From 1/3 on only the
    // blurred copy shows, and just its radius still grows.
    glUniform1f(p.mixAmount, t * t * (3 - 2 * t));
    gles::BindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    gles::DrawFullScreenTriangle();

    // Resets the state that later drawing could trip over; a depth mask left off would also stop
    // glClear from clearing depth. Depth test, blending and culling are not turned back on here.
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    gles::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Values are not limited here: Finish clamps interpolation to 0..1 and downsample to 1..8, and
// treats a negative maxRadius as 0.
void CameraBlur::Fields(FieldReader& r) {
    r("interpolation", interpolation)("maxRadius", maxRadius)("downsample", downsample);
}

}  // namespace oto
