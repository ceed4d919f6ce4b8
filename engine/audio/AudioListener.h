#pragma once
// The ears of the scene. Sounds are not placed in space, so the listener only carries the master
// volume that scales every source.
#include "engine/core/Component.h"

namespace oto {

class AudioListener : public Component {
  public:
    // 0..1, applied to every source on the device.
    static inline float volume = 1.0f;
};

}  // namespace oto
