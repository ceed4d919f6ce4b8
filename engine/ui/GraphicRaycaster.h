#pragma once
// Markers that templates written in the common engine's shape carry next to canvases and the
// event system. Here every screen-space canvas is raycast and the event system is its own input
// module, so they do nothing; they exist so that such templates load without complaint.
#include "engine/core/Component.h"

namespace oto {

class GraphicRaycaster : public Component {
  public:
    bool ignoreReversedGraphics = true;
    void Fields(FieldReader& r) override;
};

class StandaloneInputModule : public Component {
  public:
    void Fields(FieldReader& r) override;
};

}  // namespace oto
