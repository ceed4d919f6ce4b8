#pragma once
// The level end screen ("GameEndPopup"), the simpler twin of the level-finished screen that the
// development key opens: the patient before and after side by side, a like counter, the coin
// reward and the same progress bar, rules and follow-up popups. No 3D show: the bar and the
// counts start once the screen has come in. At a day end on the iOS channel a second continue
// button stands in for the first, with no delayed continue element.
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/screens/GameLevelEndPopup.h"

class GameEndPopup : public GameLevelEndPopup {
  public:
    static constexpr const char* kCompleteButton2 = "CompleteBtn2";
    // The part of the canvas height (in canvas units) the pictures show of themselves.
    static constexpr float kPictureCrop = 1092.8f;

    // Layout.
    oto::Handle<oto::RawImage> BeforeImage;
    oto::Handle<oto::RawImage> AfterImage;
    oto::Handle<oto::Text> LikeText;
    oto::Handle<oto::GameObject> CompleteBtn2;

    int Likes = 0;

    // The centred square of a picture shown for a canvas pCanvasHeight units tall.
    [[nodiscard]] static oto::Rect PictureRect(float pCanvasHeight);

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ClickChildBtn(const std::string& pName) override;

    // Fields: BeforeImage, AfterImage, LikeText, CompleteBtn2, and the shared screen's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnCountStart() override;
    bool ScaleInButtons() override;
    [[nodiscard]] float TripleCountTime() const override { return 1.0f; }

  private:
    void ShowPicture(oto::RawImage* pSlot, const std::shared_ptr<oto::Texture>& pPicture,
                     float pCanvasHeight);
    [[nodiscard]] float CanvasHeight() const;
    bool m_Started = false;
};
