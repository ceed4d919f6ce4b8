#pragma once
// The day reward screen ("GameBigLevelRewardPopup"), shown at the end of each day after the other
// follow-up screens. While certificates remain (doctor level below 10) it presents the next one:
// the player claims it, and may then watch a video that makes it gold and pays the day's coins.
// Once all ten are earned it is a coin machine: the day's coins count up, and a video pays them.
// The coins are paid only through one of the two videos, once; continuing pays nothing.
//
// Closing (the grey background, the delayed continue element, the back key) is allowed once the
// continue element has faded in or a video has paid, and never while a video is playing, so a
// video's reward cannot be lost to a close in the middle of it.
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/CertificateData.h"
#include "src/data/GameData.h"
#include "src/screens/GameInputLock.h"
#include "src/ui/NuvPopupBase.h"

namespace oto {
class GameObject;
}
namespace NuvAds {
class NuvAdsBtnRv;
}

class GameBigLevelRewardPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kGrayButton = "GrayBtn";
    static constexpr const char* kClaimButton = "ClaimBtn";
    static constexpr const char* kRvButton = "RvBtn";
    static constexpr const char* kUpgradeRvKey = "RvUpgradeCertificate";
    static constexpr int kCoinBarLayer = 95;
    static constexpr int kDefaultReward = 100;
    static constexpr float kCountTime = 1.0f;
    static constexpr float kContinueDelay = 1.5f;
    static constexpr float kContinueFade = 0.5f;
    static constexpr float kCoinEffectDelay = 0.65f;
    static constexpr float kFlyTime = 1.0f;
    static constexpr float kCloseWait = 1.3f;
    static constexpr float kCertGrowTime = 0.8f;
    static constexpr float kClaimMoveTime = 0.4f;
    inline static const oto::Vector3 kClaimedCertPosition{-137.3f, -119.5f, 0};
    static constexpr float kClaimedCertScale = 0.46f;
    static constexpr float kClaimedCertAngle = 15.0f;
    static constexpr float kGoldCertScale = 0.74f;

    // Layout.
    oto::Handle<NuvAds::NuvAdsBtnRv> MoneyRvBtn;
    oto::Handle<NuvAds::NuvAdsBtnRv> UpgradeRvBtn;
    oto::Handle<oto::CanvasGroup> ContinueUi;
    oto::Handle<oto::Text> LevelTitleText;
    oto::Handle<oto::Text> SubTitleText;
    oto::Handle<oto::GameObject> CertUiParent;
    oto::Handle<oto::GameObject> CertClaimBtn;
    oto::Handle<oto::Image> CertBgImage1;
    oto::Handle<oto::GameObject> CertBgImage2;
    // The gold certificate; its first child image carries the paper.
    oto::Handle<oto::GameObject> CertBgImage3;
    oto::Handle<oto::GameObject> CertUpgradeArraw;
    oto::Handle<oto::GameObject> GainRewardMachine;
    oto::Handle<oto::Text> GainRewardText;
    oto::Handle<oto::Text> GainRewardText1;
    oto::Handle<oto::Text> GainRewardText2;

    // The level just finished (the current level minus one) and its record.
    int CurLevel = 0;
    GameData::LevelPtr m_CurLevel;
    int RewardCoinAmount = kDefaultReward;
    // The certificate on offer (doctor level + 1), and the same as gold.
    std::optional<CertificateData> m_CurCertData;
    std::optional<CertificateData> m_NextCertData;

    // Every certificate is earned: the screen is a coin machine.
    [[nodiscard]] bool AllCertificatesEarned() const { return m_AllEarned; }
    [[nodiscard]] bool claimed() const { return m_Claimed; }
    [[nodiscard]] bool paid() const { return m_Paid; }

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ClosePopup() override;
    void ClickChildBtn(const std::string& pName) override;
    void OnMoneyRvReward(bool pReward);
    void OnUpgradeRvReward(bool pReward);

    // Fields: the layout above, and the popup base's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    oto::Co ProcessClaim();
    void RunCoinMachine();
    void CountReward();
    void FadeInContinue();
    // Pays the day's coins once, from pFrom, and closes a moment later.
    void PayReward(oto::GameObject* pFrom, const std::string& pSound, float pSoundDelay);
    oto::Co CloseAfterPayment();
    void OnVideoClick(bool pReady);
    // Closing is allowed once permitted and while no video plays.
    void UpdateClosable();
    void Subscribe(bool pOn);

    bool m_AllEarned = false;
    bool m_Claimed = false;
    bool m_Paid = false;
    bool m_MayClose = false;
    bool m_VideoPlaying = false;
    bool m_Closing = false;
    bool m_Subscribed = false;
    oto::Tween m_ContinueTween;
    oto::Tween m_CountTween;
    GameInputLock m_Input;
};
