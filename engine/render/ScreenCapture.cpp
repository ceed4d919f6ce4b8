/*
 * Reads pixels back from the screen or a render texture and turns them into PNG files or a
 * Texture2D. Requests by path wait in a list until WritePending saves them, while the immediate
 * calls go straight through ReadScreen.
 */
#include "engine/render/ScreenCapture.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/render/GLES.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// Built on first use, so a request made during static initialisation still finds a constructed
// list.
std::vector<std::string>& Pending() {
    static std::vector<std::string> pending;
    return pending;
}

// The screen, bottom row first, made opaque (the framebuffer's alpha is no part of the picture).
bool ReadScreen(int& width, int& height, std::vector<Color32>& pixels) {
    if (!gles::Available()) return false;
    width = Screen::width();
    height = Screen::height();
    if (width <= 0 || height <= 0) return false;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // A render texture may still be bound for reading, and framebuffer 0 selects the screen.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& p : pixels) p.a = 255;
    return true;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    Pending().push_back(path);
}

bool ScreenCapture::CaptureScreenshotNow(const std::string& path) {
    int w = 0;
    int h = 0;
    std::vector<Color32> pixels;
    if (!ReadScreen(w, h, pixels)) {
        Debug::LogError("Screenshot " + path + " skipped: there is no GL context");
        return false;
    }
    if (!ImageIO::WritePng(path, w, h, pixels)) return false;
    Debug::Log("Screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    // In this mode the current frame may not have been drawn, so the screen could hold no picture
    // of it yet.
    if (RenderSystem::drawOnlyCaptured()) RenderSystem::RenderFrame();
    int w = 0;
    int h = 0;
    std::vector<Color32> pixels;
    if (!ReadScreen(w, h, pixels)) return nullptr;
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = "Screenshot";
    // Fills the CPU pixels only; the GPU copy is made when the texture is first used for drawing.
    texture->SetPixels32(pixels);
    return texture;
}

bool ScreenCapture::SaveRenderTexture(RenderTexture& texture, const std::string& path) {
    const std::vector<Color32> pixels = texture.ReadPixels32();
    if (pixels.empty()) {
        Debug::LogError("Picture " + path + " skipped: there is no GL context");
        return false;
    }
    return ImageIO::WritePng(path, texture.width(), texture.height(), pixels);
}

bool ScreenCapture::hasPending() {
    return !Pending().empty();
}

void ScreenCapture::WritePending() {
    std::vector<std::string> paths;
    // Taking the whole list first empties it before any file is written, so hasPending turns false
    // and a failed screenshot is not tried again.
    paths.swap(Pending());
    for (const std::string& path : paths) CaptureScreenshotNow(path);
}

}  // namespace oto
