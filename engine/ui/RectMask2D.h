#pragma once
// Clips the children to the object's rectangle, without needing a graphic (scroll views'
// viewports). The clip is the screen rectangle around the object's corners.
#include "engine/core/Component.h"

namespace oto {

class RectMask2D : public Component {
  public:
    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace oto
