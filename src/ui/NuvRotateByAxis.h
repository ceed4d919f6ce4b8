#pragma once
// Turns its object about an axis of its own, after the frame's other updates, on real time (it
// keeps turning while the game is slowed or paused): reward glows, loading spinners.
#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"

namespace NuvFramework {

class NuvRotateByAxis : public oto::Component {
  public:
    oto::Vector3 rotateAxis{0, 1, 0};
    float rotateSpeed = 120;  // degrees per second

    void Fields(oto::FieldReader& r) override { r("rotateAxis", rotateAxis)("rotateSpeed", rotateSpeed); }

  protected:
    void LateUpdate() override;
};

}  // namespace NuvFramework
