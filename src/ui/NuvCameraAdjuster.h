#pragma once
// Widens a camera's field of view on screens taller than the designed 768 x 1366, so that the
// scene keeps its width in view; wider screens keep the designed angle.
#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class NuvCameraAdjuster : public oto::Component {
  public:
    float ScreenWidth = 768;
    float ScreenHeight = 1366;
    float RecordFieldOfView = 41;
    int CurWidth = 3;
    int CurHeight = 4;
    oto::Handle<oto::Camera> m_Camera;  // its own when not set

    // The field of view for a screen of w x h.
    [[nodiscard]] float FieldOfViewFor(int w, int h) const;
    void Adjust();

    // Fields: ScreenWidth, ScreenHeight, RecordFieldOfView, m_Camera.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override { Adjust(); }
};
