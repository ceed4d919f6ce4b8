#pragma once
// The tool-unlock popup ("GameUnlockToolPopup"): announces a new tool combination, or a newly
// earned skin of one, in 3D (or by its big icon). On the first level it offers only the take
// button, which leads on to the tool cabinet; later it offers a rewarded video that leads on to
// the cabinet, or the delayed "No, thanks" after which no cabinet follows. The popup unlocks
// nothing itself: the skin was unlocked before it opened, and a new combination comes with the
// level; the choice only decides whether the cabinet follows.
#include <climits>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/screens/GameUnlockToolStage.h"
#include "src/ui/NuvPopupBase.h"

namespace NuvAds {
class NuvAdsBtnRv;
}

class GameUnlockToolPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kPopupPath = "GameUnlockToolPopup";
    static constexpr int kOrder = 1;
    // The take button and the delayed decline element.
    static constexpr const char* kTakeButton = "ContinueBtn";
    static constexpr const char* kCloseButton = "CloseBtn";
    static constexpr const char* kJingle = "_Sounds/points_ticker_bonus_score_reward_jingle_03";

    // Layout.
    oto::Handle<oto::Image> IconImage;
    oto::Handle<oto::CanvasGroup> ContinueUi;
    oto::Handle<oto::CanvasGroup> ContinueUi2;
    oto::Handle<oto::Text> UnlockToolText;
    oto::Handle<NuvAds::NuvAdsBtnRv> RvBtn;
    // The 3D view (beside IconImage, under the same parent) and the title.
    oto::Handle<oto::RawImage> ModelImage;
    oto::Handle<oto::Text> TitleText;
    bool Use3DTexture = true;
    // The skin shown, less one (the analytics event names SkinIndex + 1).
    int SkinIndex = 0;

    GameUnlockToolStage RenderCamera;
    int CurLevel = 0;
    std::string CurComb;
    bool RvWatched = false;
    // Set by whoever opens it: only the take button, at any level.
    bool ForceNoRv = false;
    int m_LimitLevel = 2;
    oto::Vector3 ModelEulr{-75, 0, 0};

    // The skin shown.
    [[nodiscard]] int skin() const { return m_Skin; }
    // The take button is offered (the first level, or ForceNoRv) rather than the video.
    [[nodiscard]] bool offersTake() const { return CurLevel < m_LimitLevel; }

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ClosePopup() override;
    void CleanAssets() override;
    void ClickChildBtn(const std::string& pName) override;
    void OnRvReward(bool pReward);

    // Fields: the layout above, Use3DTexture, SkinIndex, ModelEulr, and the popup base's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    [[nodiscard]] oto::Transform* IconParent() const;
    void ShowIcon(const std::string& pComb);
    void AllowClosing(oto::CanvasGroup* pGroup);
    void OnVideoClick(bool pReady);
    void UpdateClosable();

    int m_Skin = 1;
    bool m_MayClose = false;
    bool m_VideoPlaying = false;
    bool m_Closing = false;
    bool m_Subscribed = false;
};
