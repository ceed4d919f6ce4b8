/*
 * Keeps a picture as a CPU pixel array with a GL texture filled from it. Edits change the array,
 * and Apply or ApplyRows then send it through Upload, which falls back to GetNativeTexture when
 * there is no GPU copy of the right size. LoadImage and ReadPixels fill the array from encoded
 * bytes or the current render target. Load shares decoded images by path through a cache guarded
 * by a mutex, until Resources clears it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/GLES.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderTexture.h"

namespace oto {
namespace {

int ClampSize(int value, const char* what) {
    if (value >= 1 && value <= ImageIO::kMaxDimension) return value;
    Debug::LogError(std::string("Texture2D: ") + what + " " + std::to_string(value) + " is out of range");
    return std::clamp(value, 1, ImageIO::kMaxDimension);
}

// Maps any index into 0..size-1. With size 4, Repeat turns -1 into 3 and 5 into 1; Mirror has
// period 8, so 4 becomes 3 and -1 becomes 7, then 0. The second remainder is needed because %
// keeps the sign of a negative index.
int Wrap(int i, int size, TextureWrapMode mode) {
    if (i >= 0 && i < size) return i;
    switch (mode) {
        case TextureWrapMode::Repeat:
            return ((i % size) + size) % size;
        case TextureWrapMode::Mirror: {
            const int period = 2 * size;
            const int m = ((i % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(i, 0, size - 1);
}

std::mutex g_CacheMutex;
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> g_Cache;

}  // namespace

Texture2D::Texture2D(int width, int height) {
    m_Width = ClampSize(width, "width");
    m_Height = ClampSize(height, "height");
    m_Pixels.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), Color32{});
}

Texture2D::~Texture2D() {
    ReleaseGpu();
}

// Zeroing the sizes makes the next size check fail, so the texture is made again.
void Texture2D::ReleaseGpu() {
    const GLuint id = m_Gpu.Take();
    if (id != 0) glDeleteTextures(1, &id);
    m_GpuWidth = 0;
    m_GpuHeight = 0;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return m_Pixels[Index(Wrap(x, m_Width, wrapMode), Wrap(y, m_Height, wrapMode))];
}

// With width 4 and Clamp or Repeat, u = 0.5 gives fx = 1.5: pixels 1 and 2 mixed half and half. u
// = 0 gives fx = -0.5, so x0 is -1 and wrapMode picks that neighbour: pixel 3 for Repeat, pixel 0
// for Clamp.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
    // Pixel centres lie at (i + 0.5) / size. The clamp keeps the floor inside int's range.
    const float fx = std::clamp(u * static_cast<float>(m_Width) - 0.5f, -1e8f, 1e8f);
    const float fy = std::clamp(v * static_cast<float>(m_Height) - 0.5f, -1e8f, 1e8f);
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

// Unlike reads, writes do not wrap.
void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    m_Pixels[Index(x, y)] = c;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(m_Pixels.size());
    for (const Color32& p : m_Pixels) out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != m_Pixels.size()) {
        Debug::LogError("Texture2D " + name + ": SetPixels32 got " + std::to_string(pixels.size()) +
                        " pixels for a " + std::to_string(m_Width) + "x" + std::to_string(m_Height) +
                        " texture");
        return;
    }
    std::copy(pixels.begin(), pixels.end(), m_Pixels.begin());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != m_Pixels.size()) {
        Debug::LogError("Texture2D " + name + ": SetPixels got " + std::to_string(pixels.size()) +
                        " pixels for a " + std::to_string(m_Width) + "x" + std::to_string(m_Height) +
                        " texture");
        return;
    }
    std::transform(pixels.begin(), pixels.end(), m_Pixels.begin(), Color32::FromColor);
}

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels) {
    // Comparing w with the room left avoids overflow in x + w. In a texture 8 wide, x = 6 leaves
    // 2, so w = 3 is refused.
    const bool inside = x >= 0 && y >= 0 && w >= 0 && h >= 0 && w <= m_Width - x && h <= m_Height - y;
    if (!inside || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        Debug::LogError("Texture2D " + name + ": SetPixels32 block does not fit the texture");
        return;
    }
    // The block's rows are packed w apart but the texture's lie m_Width apart, so each row is
    // copied separately.
    for (int row = 0; row < h; ++row) {
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row) * w;
        std::copy(from, from + w, m_Pixels.begin() + static_cast<std::ptrdiff_t>(Index(x, y + row)));
    }
}

void Texture2D::Fill(Color32 c) {
    std::fill(m_Pixels.begin(), m_Pixels.end(), c);
}

void Texture2D::Apply(bool /*updateMipmaps*/) {
    // Counted before Upload checks for a GL context, so the counters work without one.
    ++m_Stats.fullUploads;
    Upload(0, m_Height);
}

// With height 16, rows -2 to 5 are clamped to 0 to 5: rows 0..4 are uploaded and rowsUploaded
// grows by 5.
void Texture2D::ApplyRows(int y0, int y1) {
    y0 = std::clamp(y0, 0, m_Height);
    y1 = std::clamp(y1, 0, m_Height);
    if (y1 <= y0) return;
    ++m_Stats.rowUploads;
    m_Stats.rowsUploaded += y1 - y0;
    Upload(y0, y1);
}

void Texture2D::Upload(int y0, int y1) {
    if (!gles::Available()) return;
    // A texture that has no GPU copy yet (or one of another size) gets all of its pixels.
    if (!m_Gpu.Live() || m_GpuWidth != m_Width || m_GpuHeight != m_Height) {
        GetNativeTexture();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_Gpu.id);
    // Whole rows lie one after another in the array, so a pointer to the first pixel of row y0
    // covers them all.
    gles::TexSubImage(0, y0, m_Width, y1 - y0, &m_Pixels[Index(0, y0)]);
}

// An existing copy of the right size is only bound and its sampling refreshed. Pixels edited since
// the last upload do not show until Apply or ApplyRows.
unsigned Texture2D::GetNativeTexture() {
    if (!gles::Available()) return 0;
    if (m_Gpu.Live() && m_GpuWidth == m_Width && m_GpuHeight == m_Height) {
        glBindTexture(GL_TEXTURE_2D, m_Gpu.id);
        UpdateSampler(false);
        return m_Gpu.id;
    }
    ReleaseGpu();
    GLuint id = 0;
    glGenTextures(1, &id);
    m_Gpu.Set(id);
    m_GpuWidth = m_Width;
    m_GpuHeight = m_Height;
    glBindTexture(GL_TEXTURE_2D, id);
    gles::TexImage(m_Width, m_Height, m_Pixels.data());
    UpdateSampler(true);
    return id;
}

// The GPU copy is left alone here. A new size makes the next Upload or GetNativeTexture rebuild
// it; with an unchanged size the old picture stays until Apply.
void Texture2D::Reinitialize(int width, int height) {
    m_Width = ClampSize(width, "width");
    m_Height = ClampSize(height, "height");
    m_Pixels.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), Color32{});
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    int w = 0;
    int h = 0;
    // Decoding goes into locals, so a failure leaves the size and pixels untouched.
    std::vector<Color32> decoded;
    std::string error;
    if (!ImageIO::Decode(bytes, w, h, decoded, error)) {
        Debug::LogError("Texture2D " + name + ": the image cannot be read: " + error);
        return false;
    }
    m_Width = w;
    m_Height = h;
    m_Pixels = std::move(decoded);
    Apply();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return ImageIO::EncodePng(m_Width, m_Height, m_Pixels);
}

// Changes the CPU pixels only, so Apply must follow for the result to show. In a texture 64 wide,
// a 32 wide block at destX = 48 is cut to 16.
bool Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    if (!gles::Available()) return false;
    const int sx = static_cast<int>(std::lround(source.x));
    const int sy = static_cast<int>(std::lround(source.y));
    // The block is cut to what fits in this texture.
    const int w = std::min(static_cast<int>(std::lround(source.width)), m_Width - destX);
    const int h = std::min(static_cast<int>(std::lround(source.height)), m_Height - destY);
    // A negative destination is refused, not cut, since it would index before the array.
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) return false;
    std::vector<Color32> block(static_cast<size_t>(w) * static_cast<size_t>(h));
    RenderTexture::BindActiveForReading();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(sx, sy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    for (int row = 0; row < h; ++row) {
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                    m_Pixels.begin() + static_cast<std::ptrdiff_t>(Index(destX, destY + row)));
    }
    return true;
}

// The cache key is the path as given, so two spellings of one file are cached separately. Failures
// are not stored, and the next call searches again.
std::shared_ptr<Texture2D> Texture2D::Load(std::string_view path) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Resources::AddCacheClearer([] {
            std::lock_guard lock(g_CacheMutex);
            g_Cache.clear();
        });
    });
    {
        // Held for the lookup only, so reading and decoding a file does not block other callers.
        std::lock_guard lock(g_CacheMutex);
        if (auto it = g_Cache.find(path); it != g_Cache.end()) return it->second;
    }
    auto file = Resources::Find(path, {".png", ".jpg", ".jpeg"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The 1 x 1 size is a placeholder that LoadImage replaces.
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->name = std::filesystem::path(std::string(path)).filename().string();
    if (!texture->LoadImage(bytes)) {
        Debug::LogError("Resources: the image " + file->string() + " cannot be read");
        return nullptr;
    }
    std::lock_guard lock(g_CacheMutex);
    g_Cache[std::string(path)] = texture;
    return texture;
}

// Built once, on the first call. It needs no Apply, because GetNativeTexture uploads the pixels
// when it makes the GPU copy.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->name = "white";
        t->wrapMode = TextureWrapMode::Clamp;
        t->Fill({255, 255, 255, 255});
        return t;
    }();
    return white;
}

}  // namespace oto
