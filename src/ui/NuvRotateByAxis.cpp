/*
 * Multiplies each frame's small turn onto the local rotation; at 120 degrees per second, a 0.02 s
 * frame adds 2.4 degrees.
 */
#include "src/ui/NuvRotateByAxis.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace NuvFramework {

void NuvRotateByAxis::LateUpdate() {
    oto::Transform* t = transform();
    const float degrees = rotateSpeed * oto::Time::unscaledDeltaTime();
    t->SetLocalRotation(t->localRotation() * oto::math::AngleAxis(degrees, rotateAxis));
}

}  // namespace NuvFramework
