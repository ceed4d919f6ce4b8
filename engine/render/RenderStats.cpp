/*
 * Counts one drawn frame at a time: the renderer's counted calls add to the record that current()
 * hands out by reference, and EndFrame copies it to the finished record and starts again from
 * zero. Nothing is cleared when a frame begins, so work done between frames stays in the count.
 * The state is plain globals without locks, so callers must keep to one thread.
 */
#include "engine/render/RenderStats.h"

#include <ctime>
#include <cstdio>

namespace oto {
namespace {

RenderFrameStats g_Current;
RenderFrameStats g_Last;
std::int64_t g_Frames = 0;
bool g_Timing = false;

std::string Timed(std::int64_t micros) {
    if (micros <= 0) return "";  // not timed
    char text[32];
    std::snprintf(text, sizeof text, ", cpu %.2f ms", static_cast<double>(micros) / 1000.0);
    return text;
}

}  // namespace

std::string RenderFrameStats::Describe() const {
    return "draws " + std::to_string(drawCalls) + ", triangles " + std::to_string(triangles) +
           ", texture bytes " + std::to_string(textureBytes) + ", buffer bytes " + std::to_string(bufferBytes) +
           ", full-screen passes " + std::to_string(fullScreenPasses) + ", target switches " +
           std::to_string(targetSwitches) + ", cameras " + std::to_string(cameras) + ", covering meshes " +
           std::to_string(coveringMeshes) + Timed(cpuMicros);
}

void RenderStats::SetTiming(bool on) {
    g_Timing = on;
}

bool RenderStats::timing() {
    return g_Timing;
}

std::int64_t RenderStats::ProcessCpuMicros() {
    timespec t{};
    // This clock sums the CPU time of all threads, so a difference can exceed the time that
    // passed. 2 s and 345678 ns give 2000345.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void RenderStats::BeginFrame() {
    // What was uploaded since the last drawn frame (paint strokes in the update) belongs to this one.
}

void RenderStats::EndFrame() {
    g_Last = g_Current;
    g_Current = {};
    ++g_Frames;
}

RenderFrameStats& RenderStats::current() {
    return g_Current;
}

const RenderFrameStats& RenderStats::lastFrame() {
    return g_Last;
}

std::int64_t RenderStats::framesCounted() {
    return g_Frames;
}

}  // namespace oto
