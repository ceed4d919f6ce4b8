/*
 * Draws one quad that maps the uv rectangle onto the element's rectangle, taking its image from a
 * texture object or, without one, from a resource path. The setters mark the vertices dirty, and
 * FillTexture and OnPopulateMesh then supply the source and the geometry.
 */
#include "engine/ui/RawImage.h"

#include <fstream>
#include <sstream>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace oto {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    m_Texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetTexturePath(std::string path) {
    m_TexturePath = std::move(path);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    m_UvRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    int w = 0, h = 0;
    if (m_Texture) {
        w = m_Texture->width();
        h = m_Texture->height();
    } else if (auto file = Resources::Find(m_TexturePath, {".png", ".jpg", ".jpeg"})) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Only the image's size is read, without creating a texture; if that fails, the element
        // keeps its present size and anchors.
        if (!Sprite::ReadImageSize(bytes.str(), w, h)) return;
    }
    RectTransform* rt = rectTransform();
    if (rt == nullptr || w <= 0 || h <= 0) return;
    // With both anchors together the size delta is the whole size. A 256 pixel wide texture with a
    // uv width of 0.5 becomes 128 units wide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(w) * m_UvRect.width, static_cast<float>(h) * m_UvRect.height});
}

void RawImage::FillTexture(UiDrawCommand& command) const {
    command.sprite = nullptr;
    command.texture = m_Texture.get();
    // The command borrows the texture pointer and the path's characters from this object, so it
    // must not outlive them.
    command.texturePath = m_Texture ? std::string_view() : std::string_view(m_TexturePath);
}

void RawImage::OnPopulateMesh(UiMesh& mesh, const Rect& r) {
    const Vector2 p[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const Rect& u = m_UvRect;
    // The corners must follow the same order as the positions above, or the image would appear
    // turned or mirrored.
    const Vector2 t[4] = {
        {u.x, u.y}, {u.x, u.y + u.height}, {u.x + u.width, u.y + u.height}, {u.x + u.width, u.y}};
    mesh.AddQuad(p, t, Color::white);
}

void RawImage::Fields(FieldReader& r) {
    Graphic::Fields(r);
    Vector4 uv{m_UvRect.x, m_UvRect.y, m_UvRect.width, m_UvRect.height};
    r("texture", m_TexturePath)("uvRect", uv);
    m_UvRect = {uv.x, uv.y, uv.z, uv.w};
}

}  // namespace oto
