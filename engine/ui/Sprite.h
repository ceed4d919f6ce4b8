#pragma once
// A rectangle of a texture for the UI: the texture's resource path, the rectangle in its pixels
// (origin bottom left), the nine-slice border (left, bottom, right, top, in pixels), the pivot
// and the pixels per unit.
//
// Loaded by resource path: "path.sprite.json" describes a sprite in an atlas
//   {"texture": "UI/atlas", "rect": [x, y, w, h], "border": [l, b, r, t], "pixelsPerUnit": 100,
//    "pivot": [0.5, 0.5]}
// (a missing rect means the whole texture); otherwise an image "path.png" / ".jpg" is a sprite of
// its whole texture. Only the image's header is read here, for its size; the renderer loads the
// pixels by the same path.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/device/Application.h"
#include "engine/math/Math3D.h"

namespace oto {

class Sprite {
  public:
    std::string name;
    std::string path;         // the resource path it was loaded by
    std::string texturePath;  // the texture's resource path
    Vector2 textureSize{0, 0};
    Rect rect{};
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // Texture coordinates of the rectangle (x0, y0, x1, y1), and of its inside the border.
    [[nodiscard]] Vector4 outerUV() const;
    [[nodiscard]] Vector4 innerUV() const;
    [[nodiscard]] bool hasBorder() const { return border != Vector4{0, 0, 0, 0}; }

    // A sprite over a texture of the given size (the rect defaults to the whole texture).
    static std::shared_ptr<Sprite> Create(std::string texturePath, Vector2 textureSize, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {0, 0, 0, 0});
    // By resource path (cached); null when there is none. A malformed description is logged.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // Width and height of a PNG or JPEG file from its header; false when it is neither.
    static bool ReadImageSize(const std::string& bytes, int& width, int& height);
};

template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(std::string_view path) { return Sprite::Load(path); }
};

}  // namespace oto
