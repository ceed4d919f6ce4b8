#pragma once
// Draws the toolkit's draw list (UiSystem::BuildDrawList) as part of the frame, internal to the
// render folder. The render system calls, in each frame that has a GL context:
//   BeginFrame()                  lists the UI and uploads its triangles (one vertex and one
//                                 index buffer for the whole frame)
//   DrawCameraCanvases(camera)    after each camera's scene: its screen-space camera canvases
//   EndFrame()                    after every camera: the overlay canvases, and camera canvases
//                                 whose camera did not draw this frame
// Supports: meshes with a texture object, a texture by resource path (Texture2D::Load, cached;
// UI images clamp at their edges) or plain white; texts rasterized by FontRasterizer and mapped
// onto their corners (pixel-snapped when the canvas is not rotated); scissor clipping; straight
// alpha blending, no depth test, no culling. Consecutive commands with the same texture and clip
// share one draw call. A camera drawn on its own (Camera::Render) draws no UI.
namespace oto {

class Camera;

class UiRenderer {
  public:
    static void BeginFrame();
    static void DrawCameraCanvases(Camera& camera);
    static void EndFrame();

    // Installs the real-font text measurer while a GL context exists (and the fonts do), and
    // puts the stand-in back when the context goes; a measurer set by someone else is left alone.
    static void SyncTextMeasurer();

    struct FrameStats {
        int commands = 0;
        int drawCalls = 0;
        int textLines = 0;
        int skipped = 0;  // commands that change no pixel (fully transparent or without area)
    };
    [[nodiscard]] static const FrameStats& lastFrameStats();
};

}  // namespace oto
