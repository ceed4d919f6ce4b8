#pragma once
// An invisible graphic that takes touches: it draws nothing but blocks input on its rectangle
// (a full-screen touch catcher, the hit area of a button without art).
#include "engine/ui/Graphic.h"

class NuvUiMarkRaycast : public oto::Graphic {
  protected:
    void OnPopulateMesh(oto::UiMesh& /*mesh*/, const oto::Rect& /*r*/) override {}
};
