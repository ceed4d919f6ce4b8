#pragma once
// A texture that cameras draw into (colour RGBA8 plus a depth buffer), and that materials can
// show like any texture. Its GPU objects are made by Create, or on first use.
#include <memory>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/GpuName.h"
#include "engine/render/Texture.h"

namespace oto {

class RenderTexture : public Texture {
  public:
    // Sizes are clamped to 1..ImageIO::kMaxDimension; depth is the depth buffer's bits (0, 16 or 24).
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;

    [[nodiscard]] int depth() const { return m_Depth; }
    // Makes the GPU objects (cleared to transparent black); false without a GL context.
    bool Create();
    void Release();
    [[nodiscard]] bool IsCreated() const;

    unsigned GetNativeTexture() override;
    // The framebuffer to draw into; 0 without a GL context.
    unsigned GetNativeFramebuffer();

    // The content, bottom row first; empty without a GL context.
    [[nodiscard]] std::vector<Color32> ReadPixels32();

    // The render target that Texture2D::ReadPixels and screenshots read from; null is the screen.
    [[nodiscard]] static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);
    // Binds the active target as GL's read framebuffer.
    static void BindActiveForReading();

  private:
    int m_Depth;
    gles::GpuName m_Color;
    gles::GpuName m_DepthBuffer;
    gles::GpuName m_Framebuffer;
};

}  // namespace oto
