/*
 * Turns the filter and wrap settings into GL parameters for the texture currently bound, and loads
 * Texture fields as Texture2D images.
 */
#include "engine/render/Texture.h"

#include "engine/render/GLES.h"
#include "engine/render/Texture2D.h"

namespace oto {

void Texture::UpdateSampler(bool force) {
    const int filter = static_cast<int>(filterMode);
    const int wrap = static_cast<int>(wrapMode);
    // The applied values start at -1, which matches no mode, so the first call sets everything. A
    // newly made GL texture needs force, because the remembered values describe the one before it.
    if (!force && filter == m_AppliedFilter && wrap == m_AppliedWrap) return;
    const GLint glFilter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint glWrap = wrapMode == TextureWrapMode::Repeat   ? GL_REPEAT
                         : wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                               : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
    m_AppliedFilter = filter;
    m_AppliedWrap = wrap;
}

std::shared_ptr<Texture> AssetLoader<Texture>::Load(std::string_view path) {
    return Texture2D::Load(path);
}

}  // namespace oto
