#pragma once
// Frame time, advanced by the World once per frame. Headless runs step a fixed delta, so
// both game time and "real" time repeat exactly from run to run.
namespace oto {

class Time {
public:
    static float deltaTime() { return s_DeltaTime; }
    static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float time() { return static_cast<float>(s_Time); }
    static double timeAsDouble() { return s_Time; }
    static float unscaledTime() { return static_cast<float>(s_UnscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_UnscaledTime); }
    static double realtimeAsDouble() { return s_UnscaledTime; }
    static float timeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
    static long frameCount() { return s_FrameCount; }

    // Called by the World at the start of each frame with the frame's real duration.
    static void Advance(float unscaledDelta);
    static void Reset();

private:
    static inline float s_DeltaTime = 0;
    static inline float s_UnscaledDeltaTime = 0;
    static inline double s_Time = 0;
    static inline double s_UnscaledTime = 0;
    static inline float s_TimeScale = 1;
    static inline long s_FrameCount = 0;
};

}  // namespace oto
