#pragma once
// The blur transition of the game camera: blurs the picture in and out over a given time.
#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"

namespace oto {
class CameraBlur;
}

class GameCameraTransitionTool : public oto::Component {
  public:
    oto::Handle<oto::CameraBlur> BlurEffect;

    // The blur from none to full over pTime seconds.
    void TransitionIn(float pTime);
    // The blur from full to none over pTime seconds.
    void TransitionOut(float pTime);
    // A random colour leaning to red, green or blue, softened towards a random grey.
    [[nodiscard]] static oto::Color NiceColor();

    // "BlurEffect"; the camera blur on the same object when not set.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void Run(float pFrom, float pTo, float pTime);
    oto::Tween m_Tween;
};
