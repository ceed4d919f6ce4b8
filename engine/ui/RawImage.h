#pragma once
// A texture on the UI without a sprite: a render texture a camera draws into, or an image by
// resource path, shown through a rectangle of its texture coordinates.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace oto {

class Texture;

class RawImage : public Graphic {
  public:
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // An image by resource path, used when no texture object is set.
    [[nodiscard]] const std::string& texturePath() const { return m_TexturePath; }
    void SetTexturePath(std::string path);
    [[nodiscard]] const Rect& uvRect() const { return m_UvRect; }
    void SetUvRect(const Rect& r);

    // The texture's pixels times the uv rectangle's size, anchors collapsed onto anchorMin.
    void SetNativeSize() override;
    void FillTexture(UiDrawCommand& command) const override;
    void Fields(FieldReader& r) override;

  protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& r) override;

  private:
    std::shared_ptr<Texture> m_Texture;
    std::string m_TexturePath;
    Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace oto
