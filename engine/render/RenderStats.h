#pragma once
// What a drawn frame asks of the GPU, counted where every GL draw, target bind and upload of the
// renderer goes through (the counted calls in GLES.h). A frame's figures run from the end of the
// last drawn frame (uploads made in between, such as paint strokes, count in the next one) to
// RenderStats::EndFrame; lastFrame() holds the newest finished frame.
#include <cstdint>
#include <string>

namespace oto {

struct RenderFrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    std::int64_t textureBytes = 0;  // texel bytes sent to textures (whole images and row blocks)
    std::int64_t bufferBytes = 0;   // vertex and index bytes sent to buffers
    // Draws that shade all of a screen-sized target: post and composite passes (a blur's steps,
    // its lay-over) and UI quads covering 90 % of the screen.
    int fullScreenPasses = 0;
    // Meshes whose box covers 90 % of a screen-sized view: the layers of overdraw a view can have.
    int coveringMeshes = 0;
    int targetSwitches = 0;  // changes of the framebuffer drawn into
    int cameras = 0;
    // With timing on: the process's CPU (every thread, the rasterizer's too) from the start of
    // the frame's drawing until the GPU finished it.
    std::int64_t cpuMicros = 0;

    // "draws 41, triangles 52012, texture bytes 0, buffer bytes 0, full-screen passes 0,
    // target switches 0, cameras 2, covering meshes 1" (and ", cpu 12.3 ms" when timed)
    [[nodiscard]] std::string Describe() const;
};

class RenderStats {
  public:
    static void BeginFrame();
    static void EndFrame();
    // The frame being counted.
    static RenderFrameStats& current();
    [[nodiscard]] static const RenderFrameStats& lastFrame();
    // Timing waits for each drawn frame to finish (glFinish), so it is off unless asked for.
    static void SetTiming(bool on);
    [[nodiscard]] static bool timing();
    [[nodiscard]] static std::int64_t ProcessCpuMicros();
    // Frames finished since the start of the run.
    [[nodiscard]] static std::int64_t framesCounted();
};

}  // namespace oto
