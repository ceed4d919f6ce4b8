#pragma once
// The game scene's head-up display: the day bar (the levels of the current day with the current
// one marked), the doctor certificates, the decoration buttons with the group promoted for a
// rewarded video, the VIP panel's references and the strip that covers a banner's area on tall
// iPhones. The game manager reaches it through its UiControl field.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace oto {
class Animator;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace oto
class GameMainLevelItem;
class GameCertificationUiItem;
class GameUnlockModelBtn;

class GameUiControl : public oto::Component {
  public:
    // Screens taller than this (height / width) count as tall iPhones for the banner shield.
    static constexpr float kTallScreenRatio = 35.0f / 18.0f;
    // Levels a made-up day beyond the level table shows.
    static constexpr int kMadeUpDayLevels = 5;

    // The decoration group whose button sells by rewarded video; empty when none is.
    static inline std::string m_UnlockModelBtn;

    // Day bar.
    std::vector<oto::Handle<GameMainLevelItem>> AllLevelItem;
    oto::Handle<oto::GameObject> LevelItemParent;
    int m_MaxLevelNumInGroup = 6;
    oto::Handle<oto::Text> DayText;
    // 1-based position of the current level in the day bar; 0 when it is not shown.
    int CurActiveIndex = 0;

    // Decoration buttons.
    // The room's decoration slots, where the bought models stand (handed to GameData on waking).
    oto::Handle<oto::GameObject> ModelRoot;
    oto::Handle<oto::GameObject> UnlockModelBtnParent;
    std::vector<oto::Handle<GameUnlockModelBtn>> AllModelBtns;
    oto::Handle<oto::GameObject> UnlockModelRoot;
    // [0] shown when some decoration is affordable, [1] otherwise.
    std::vector<oto::Handle<oto::GameObject>> UnlockModelTips;
    oto::Handle<oto::GameObject> UnlockModelBtnTip;

    // Level-end particles.
    oto::Handle<oto::ParticleSystem> InEarFinishedParticle;
    oto::Handle<oto::ParticleSystem> OutEarFinishedParticle;

    // VIP panel: its animator's integer "CurStatus" is 0 hidden, 1 offer shown, 100 abandon.
    oto::Handle<oto::GameObject> StartUi;
    oto::Handle<oto::Animator> VipPanelAnim;
    std::vector<oto::Handle<oto::ParticleSystem>> VipMoneyParticles;
    oto::Handle<oto::GameObject> VipAbandonUi;
    oto::Handle<oto::Text> VipRewardText;

    oto::Handle<oto::GameObject> BannerShieldUi;

    // Certificates, one per doctor level.
    oto::Handle<oto::GameObject> CertUiParent;
    std::vector<oto::Handle<GameCertificationUiItem>> AllCertItems;

    // Refreshes the day bar for the stored current level.
    void UpdateMainLeveItems();
    // The certificate item of doctor level pLv, or null.
    [[nodiscard]] GameCertificationUiItem* GetCertificationItem(int pLv) const;
    // Creates the certificate item of doctor level pLv under CertUiParent.
    void CreateCertUis(int pLv);

    // One decoration button per model group, then the promotion.
    void InitUnlockModelBtns();
    // Chooses the group promoted for unlocking by rewarded video, from a random pick.
    void ChangeUnlockModelBtn();
    // The same choice from a given pick: an index among the buttons that have a model on offer
    // (none is promoted when there is no such button).
    void PromoteUnlockModelBtn(std::size_t pPick);
    // Clears every button's purchase counters, refreshes them and promotes again.
    void ResetUnlockModelBtns();
    // The tips of the decoration area: affordable or not, and the hint on the button.
    void UpdateUnlockUis();

    // Banner notices.
    void OnBannerShow();
    void OnBannerClosed();

    static void ResetStatics() { m_UnlockModelBtn.clear(); }

    // Fields set by the scene, by their names.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    [[nodiscard]] std::vector<GameUnlockModelBtn*> OfferingModelBtns() const;
    void OnDestroy() override;
};
