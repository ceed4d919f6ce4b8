#pragma once
// Gives its canvas the dialog manager's UI camera when it starts (canvases of templates that
// cannot refer to the persistent root's camera).
#include "engine/core/Component.h"

class NuvCanvasCameraHelper : public oto::Component {
  protected:
    void Start() override;
};
