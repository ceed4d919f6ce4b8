#pragma once
// Clips the children to the object's rectangle (drawn and hit only inside it). The mask's own
// graphic is drawn when showMaskGraphic is set and takes raycasts either way. The clip is the
// screen rectangle around the mask's corners, so a rotated mask clips to its bounding box.
#include "engine/core/Component.h"

namespace oto {

class Mask : public Component {
  public:
    bool showMaskGraphic = true;

    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace oto
