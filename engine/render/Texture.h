#pragma once
// The base of every texture a material can show: a 2D texture with a CPU pixel array, or a
// render texture that cameras draw into.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"

namespace oto {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture {
  public:
    Texture() = default;
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    // Sampling; Trilinear reads as Bilinear since textures carry no mipmaps.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    [[nodiscard]] int width() const { return m_Width; }
    [[nodiscard]] int height() const { return m_Height; }

    // The GL texture, made and brought up to date on demand; 0 without a GL context.
    virtual unsigned GetNativeTexture() = 0;

  protected:
    // Sets the bound texture's sampling from filterMode and wrapMode when they changed.
    void UpdateSampler(bool force);

    int m_Width = 0;
    int m_Height = 0;

  private:
    int m_AppliedFilter = -1;
    int m_AppliedWrap = -1;
};

// A field of type std::shared_ptr<Texture> names an image under the resources by path (a Texture2D).
template <>
struct AssetLoader<Texture> {
    static std::shared_ptr<Texture> Load(std::string_view path);
};

}  // namespace oto
