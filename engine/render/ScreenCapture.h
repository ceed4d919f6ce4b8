#pragma once
// Pictures of the screen or of a render texture, as PNG files or textures. Reading the screen
// needs a GL context (a window, or the offscreen one of headless picture runs).
#include <memory>
#include <string>

namespace oto {

class RenderTexture;
class Texture2D;

class ScreenCapture {
  public:
    // Saves the screen once this frame's cameras have drawn (at the end of the Render phase).
    static void CaptureScreenshot(const std::string& path);
    // Saves the screen as it is now; false (logged) without a GL context or when the file
    // cannot be written.
    static bool CaptureScreenshotNow(const std::string& path);
    // The screen as it is now (opaque); null without a GL context. When the render system draws
    // only captured frames, the frame is drawn first.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // Saves a render texture's content; false (logged) without a GL context.
    static bool SaveRenderTexture(RenderTexture& texture, const std::string& path);

    // Writes the screenshots asked for this frame (the render system calls it).
    static void WritePending();
    // A screenshot was asked for this frame and is not written yet.
    [[nodiscard]] static bool hasPending();
};

}  // namespace oto
