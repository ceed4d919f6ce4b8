/*
 * Steps the shared clocks: game time advances by the scaled delta, unscaled time by the raw one,
 * with negative deltas counted as zero.
 */
#include "engine/core/Time.h"

namespace oto {

void Time::Advance(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    s_UnscaledDeltaTime = unscaledDelta;
    s_DeltaTime = unscaledDelta * s_TimeScale;
    s_UnscaledTime += unscaledDelta;
    s_Time += s_DeltaTime;
    ++s_FrameCount;
}

void Time::Reset() {
    s_DeltaTime = 0;
    s_UnscaledDeltaTime = 0;
    s_Time = 0;
    s_UnscaledTime = 0;
    s_TimeScale = 1;
    s_FrameCount = 0;
}

}  // namespace oto
