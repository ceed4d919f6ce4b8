#pragma once
// The patient's before and after pictures of the level end screen, taken by the game manager's
// screenshot camera from where the main camera looks: "before" when a level's play begins, "after"
// when the screen asks for it. The camera draws the scene alone (no interface) into a square
// texture of its own; without a GL context the textures exist and stay empty.
//
// One sits in the game scene and watches the manager's state for the start of play.
#include <memory>

#include "engine/core/Component.h"

namespace oto {
class Texture;
class RenderTexture;
}  // namespace oto

class GameScreenShotTool : public oto::Component {
  public:
    static constexpr int kPictureSize = 512;

    static inline std::shared_ptr<oto::Texture> BeforeTexture;
    static inline std::shared_ptr<oto::Texture> AfterTexture;

    // A picture of what the main camera sees now, through the screenshot camera; null without a
    // game manager or cameras.
    static std::shared_ptr<oto::RenderTexture> TakePicture();
    static void TakeBefore();
    static void TakeAfter();

    static void ResetStatics();

  protected:
    void LateUpdate() override;

  private:
    bool m_WasPlaying = false;
};
