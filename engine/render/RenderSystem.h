#pragma once
// The frame's drawing, run in the world's Render phase: every enabled camera on an active object
// draws, those with a target texture first, then the ones on the screen, each group by depth
// (lowest first). Opaque materials draw front to back, blended ones after them back to front.
// Without a GL context nothing is drawn (cameras, conversions and components still work).
#include "engine/core/World.h"

namespace oto {

class Camera;

class RenderSystem {
  public:
    static void Attach(World& world);
    static void Detach(World& world);

    // Draws every camera now with the UI (UiRenderer), then writes the screenshots asked for
    // this frame.
    static void RenderFrame();
    // With this on, the frame's Render phase draws only when a screenshot was asked for in it:
    // for headless runs that save a few pictures. Nothing drawn carries over from one frame to
    // the next, so a picture is the same either way.
    static void SetDrawOnlyCaptured(bool on);
    [[nodiscard]] static bool drawOnlyCaptured();
    // Draws with the reference shader (LitShaderReference.h): the old, slow shading, for
    // comparisons of time and pictures.
    static void SetReferenceShading(bool on);
    [[nodiscard]] static bool referenceShading();
    // Draws one camera now into its target (its scene only, no UI).
    static void RenderCamera(Camera& camera);

    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int culled = 0;  // renderers outside a camera's view
    };
    [[nodiscard]] static const FrameStats& lastFrameStats();
};

}  // namespace oto
