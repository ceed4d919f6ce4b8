#pragma once
// Scene-wide lighting: the ambient light that every lit material gets on top of its lights.
// Trilight mode blends sky (facing up), equator and ground (facing down) colours by normal.
#include "engine/math/Math3D.h"

namespace oto {

enum class AmbientMode { Flat, Trilight };

class RenderSettings {
  public:
    static inline AmbientMode ambientMode = AmbientMode::Trilight;
    // Flat mode's colour.
    static inline Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    static inline Color ambientSkyColor{0.36f, 0.38f, 0.42f, 1};
    static inline Color ambientEquatorColor{0.22f, 0.22f, 0.22f, 1};
    static inline Color ambientGroundColor{0.12f, 0.11f, 0.10f, 1};
    static inline float ambientIntensity = 1.0f;

    // Back to the values above (tests that change them).
    static void Reset();
};

inline void RenderSettings::Reset() {
    ambientMode = AmbientMode::Trilight;
    ambientLight = {0.21f, 0.23f, 0.26f, 1};
    ambientSkyColor = {0.36f, 0.38f, 0.42f, 1};
    ambientEquatorColor = {0.22f, 0.22f, 0.22f, 1};
    ambientGroundColor = {0.12f, 0.11f, 0.10f, 1};
    ambientIntensity = 1.0f;
}

}  // namespace oto
