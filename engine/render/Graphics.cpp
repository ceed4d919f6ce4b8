/*
 * Copies one texture into another of equal size, first in main memory and then on the GPU. The
 * memory step runs only when both are Texture2D; the GPU step needs a current context and a native
 * texture on both sides, and is otherwise skipped while the call still returns true.
 */
#include "engine/render/Graphics.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/GLES.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace oto {

bool Graphics::CopyTexture(Texture& src, Texture& dst) {
    if (src.width() != dst.width() || src.height() != dst.height()) {
        Debug::LogError("Graphics::CopyTexture: " + std::to_string(src.width()) + "x" +
                        std::to_string(src.height()) + " does not fit " + std::to_string(dst.width()) + "x" +
                        std::to_string(dst.height()));
        return false;
    }
    if (&src == &dst) return true;
    auto* src2d = dynamic_cast<Texture2D*>(&src);
    auto* dst2d = dynamic_cast<Texture2D*>(&dst);
    if (src2d != nullptr && dst2d != nullptr) {
        // std::copy does not grow its destination, so dst's array must already hold as many pixels
        // as src's.
        std::copy(src2d->pixels().begin(), src2d->pixels().end(), dst2d->pixels().begin());
    }
    if (!gles::Available()) return true;
    const GLuint from = src.GetNativeTexture();
    const GLuint to = dst.GetNativeTexture();
    if (from == 0 || to == 0) return true;
    // Only the read binding is changed and later restored, so the framebuffer being drawn to stays
    // bound throughout.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // glCopyTexSubImage2D reads from the bound read framebuffer, so src is attached there as its
    // colour source.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glBindTexture(GL_TEXTURE_2D, to);
        // Replaces texels in level 0 without allocating it, so dst needs storage of this size
        // beforehand.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, src.width(), src.height());
    } else {
        Debug::LogError("Graphics::CopyTexture: the source cannot be read on the GPU");
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return true;
}

}  // namespace oto
