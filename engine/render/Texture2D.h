#pragma once
// An RGBA8 texture with its pixels kept on the CPU: read and written there, then uploaded
// whole (Apply) or by rows (ApplyRows) without mipmaps. Pixel (0, 0) is the bottom-left one,
// rows run bottom to top, and texture coordinate (0, 0) is the bottom-left corner.
//
// Without a GL context the pixel array works the same and uploads are only counted; the GPU
// copy is made from the pixels when a context first needs it.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/device/Application.h"
#include "engine/render/Color32.h"
#include "engine/render/GpuName.h"
#include "engine/render/Texture.h"

namespace oto {

class Texture2D : public Texture {
  public:
    // Sizes outside 1..ImageIO::kMaxDimension are logged and clamped. Pixels start transparent black.
    Texture2D(int width, int height);
    ~Texture2D() override;

    // Out-of-range coordinates wrap or clamp as wrapMode says.
    [[nodiscard]] Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    [[nodiscard]] Color32 GetPixel32(int x, int y) const;
    // Bilinear between the four nearest pixels at texture coordinate (u, v).
    [[nodiscard]] Color GetPixelBilinear(float u, float v) const;
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::FromColor(c)); }
    void SetPixel32(int x, int y, Color32 c);

    // Every pixel, bottom row first.
    [[nodiscard]] std::vector<Color32> GetPixels32() const { return m_Pixels; }
    [[nodiscard]] std::vector<Color> GetPixels() const;
    // The array must hold width * height pixels; anything else is logged and ignored.
    void SetPixels32(std::span<const Color32> pixels);
    void SetPixels(std::span<const Color> pixels);
    // A block; it must lie inside the texture and the array must hold w * h pixels.
    void SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels);
    // Direct access for code that writes many pixels (brushes); upload with ApplyRows after.
    [[nodiscard]] std::span<Color32> pixels() { return m_Pixels; }
    [[nodiscard]] std::span<const Color32> pixels() const { return m_Pixels; }
    void Fill(Color32 c);

    // Uploads every pixel. There are no mipmaps: the flag is accepted for the common signature.
    void Apply(bool updateMipmaps = false);
    // Uploads rows y0 <= y < y1 only (clamped to the texture); an empty range uploads nothing.
    void ApplyRows(int y0, int y1);
    // New size; the pixels start over transparent black.
    void Reinitialize(int width, int height);

    // Replaces size and pixels with a PNG or JPEG and uploads it; false (logged) on bad data,
    // leaving the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;
    // Copies a block of the current render target (RenderTexture::active, else the screen)
    // into the pixels at (destX, destY). Needs a GL context; false without one.
    bool ReadPixels(const Rect& source, int destX, int destY);

    // Counters for tests and benchmarks, kept with or without a GL context.
    struct UploadStats {
        long fullUploads = 0;
        long rowUploads = 0;
        long rowsUploaded = 0;
    };
    [[nodiscard]] const UploadStats& uploadStats() const { return m_Stats; }

    unsigned GetNativeTexture() override;

    // A PNG or JPEG under the resources by path (cached); null when there is none.
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    // A shared 1 x 1 opaque white texture (a material with no texture samples it).
    static const std::shared_ptr<Texture2D>& whiteTexture();

  private:
    [[nodiscard]] size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x);
    }
    void Upload(int y0, int y1);
    void ReleaseGpu();

    std::vector<Color32> m_Pixels;
    UploadStats m_Stats;
    gles::GpuName m_Gpu;
    int m_GpuWidth = 0;
    int m_GpuHeight = 0;
};

template <>
struct AssetLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(std::string_view path) { return Texture2D::Load(path); }
};

}  // namespace oto
