#pragma once
// A blur over everything a camera draws, for camera transitions: the camera's picture is drawn
// into a texture, copied down to a smaller one, blurred across and then up and down (a
// separable Gaussian), and laid back over the camera's rect, mixed with the sharp picture.
// `interpolation` runs the effect from nothing (0: the camera draws as usual, at no cost) to
// the full blur (1); both the reach of the blur and its share of the picture grow with it.
// Put it on the camera's object. Cameras drawn after this one (a UI camera) stay sharp.
#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

namespace oto {

class RenderTexture;

class CameraBlur : public Component {
  public:
    CameraBlur();
    ~CameraBlur() override;

    float interpolation = 0;
    // The blur's reach at full strength, as a fraction of the picture's height.
    float maxRadius = 0.04f;
    // How many times smaller (each way) the blurred copy is: 1 to 8.
    int downsample = 2;

    // Enabled on an active object with something to do.
    [[nodiscard]] bool Active() const;

    // For the render system: the framebuffer to draw the camera's w x h picture into (0 when it
    // cannot be made). With `keepContent` it starts as the target's rect (for cameras that do
    // not clear); then Finish lays the blurred picture over that rect of the target.
    unsigned BeginCapture(unsigned targetFramebuffer, int x, int y, int w, int h, bool keepContent);
    void Finish(unsigned targetFramebuffer, int x, int y, int w, int h);

    // "interpolation", "maxRadius", "downsample".
    void Fields(FieldReader& r) override;

  private:
    std::shared_ptr<RenderTexture> m_Capture;
    std::shared_ptr<RenderTexture> m_Small[2];
};

}  // namespace oto
