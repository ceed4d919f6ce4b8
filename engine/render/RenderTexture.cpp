/*
 * Builds an offscreen draw target from a colour texture, an optional depth buffer and a
 * framebuffer joining them. The constructor settles sizes without touching GL; Create makes the
 * objects, and the native getters and ReadPixels32 call it on first use. One shared active target
 * tells pixel reads whether to take from a render texture or the screen.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/GLES.h"
#include "engine/render/ImageIO.h"

namespace oto {
namespace {

// Shared ownership keeps the target alive while it is active, even if its other owners let go.
std::shared_ptr<RenderTexture> g_Active;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : m_Depth(depth) {
    if (width < 1 || height < 1 || width > ImageIO::kMaxDimension || height > ImageIO::kMaxDimension) {
        Debug::LogError("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is out of range");
    }
    m_Width = std::clamp(width, 1, ImageIO::kMaxDimension);
    m_Height = std::clamp(height, 1, ImageIO::kMaxDimension);
    // Any other depth becomes 24: both 8 and 32 end up as 24.
    if (m_Depth != 0 && m_Depth != 16) m_Depth = 24;
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::IsCreated() const {
    return m_Framebuffer.Live();
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    if (!gles::Available()) return false;
    Release();
    // Create can run on first use while another target is bound, so that binding is kept and put
    // back below.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    GLuint color = 0;
    glGenTextures(1, &color);
    m_Color.Set(color);
    glBindTexture(GL_TEXTURE_2D, color);
    gles::TexImage(m_Width, m_Height, nullptr);
    // A new GL texture starts with GL's default sampling, so the settings are forced.
    UpdateSampler(true);

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    m_Framebuffer.Set(fbo);
    gles::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (m_Depth > 0) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        m_DepthBuffer.Set(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, m_Depth == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              m_Width, m_Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, m_Width, m_Height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Restored before the status is acted on, so the failure path also leaves the caller's
    // framebuffer bound.
    gles::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("RenderTexture " + name + ": the framebuffer is incomplete (" +
                        std::to_string(status) + ")");
        // Drops the partly made objects, so a later Create starts afresh.
        Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    if (GLuint fbo = m_Framebuffer.Take(); fbo != 0) glDeleteFramebuffers(1, &fbo);
    if (GLuint rb = m_DepthBuffer.Take(); rb != 0) glDeleteRenderbuffers(1, &rb);
    if (GLuint color = m_Color.Take(); color != 0) glDeleteTextures(1, &color);
}

unsigned RenderTexture::GetNativeTexture() {
    if (!Create()) return 0;
    glBindTexture(GL_TEXTURE_2D, m_Color.id);
    UpdateSampler(false);
    return m_Color.id;
}

unsigned RenderTexture::GetNativeFramebuffer() {
    return Create() ? m_Framebuffer.id : 0;
}

// Both sides are at least 1, so an empty result can only mean that Create failed;
// SaveRenderTexture relies on this.
std::vector<Color32> RenderTexture::ReadPixels32() {
    std::vector<Color32> out;
    if (!Create()) return out;
    out.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height));
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer.id);
    // RGBA8 rows are multiples of 4 bytes (3 pixels take 12), so this alignment adds no padding
    // and the rows fill the vector tightly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return g_Active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    g_Active = std::move(target);
}

void RenderTexture::BindActiveForReading() {
    if (!gles::Available()) return;
    // Fetched before the bind below, because a first use runs Create, which changes framebuffer
    // bindings itself.
    const GLuint fbo = g_Active ? g_Active->GetNativeFramebuffer() : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
}

}  // namespace oto
