#pragma once
// The game's Android activity as the engine's Java bridge gives it: the static field
// "currentActivity" of the engine's player class, fetched once per bridge and kept.
#include "engine/device/JavaBridge.h"

namespace NuvFramework {

class NuvAndroidActivity {
  public:
    // The activity, or null without a bridge (logged once per bridge when it cannot be read).
    static oto::JavaObjectPtr Current();
    // Closes the activity ("finish"), which ends the game. Without a bridge or an activity the
    // program is asked to quit instead, so leaving the game always works.
    static void Finish();
    static void ResetStatics();
};

}  // namespace NuvFramework
