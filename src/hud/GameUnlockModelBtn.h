#pragma once
// The decoration button of one model group: offers the group's next locked model for coins or,
// when the purchase rules say so, for a rewarded video, and places the bought model in the room
// at once. Its purchase counters live only in memory until the interface resets them.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/ModelGld.h"
#include "src/ui/NuvButtonAction.h"

namespace NuvAds {
class NuvAdsBtnRv;
}
namespace oto {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace oto

class GameUnlockModelBtn : public oto::Component, public NuvFramework::IChildBtnReceiver {
  public:
    static constexpr const char* kPrefab = "GameUnlockModelBtn";
    static constexpr const char* kBuyBtn = "BuyBtn";

    // Layout.
    oto::Handle<NuvAds::NuvAdsBtnRv> RvBtn;
    oto::Handle<oto::Image> BgImage;
    oto::Handle<oto::Image> IconImage;
    oto::Handle<oto::Text> PriceText;
    // Filled by the share of the group's models bought so far.
    oto::Handle<oto::Image> ProgressBar;
    oto::Handle<oto::Text> InfoText;
    oto::Handle<oto::GameObject> CompleteUi;
    // [0] shown while models remain, [1] once the group is complete.
    std::vector<oto::Handle<oto::GameObject>> UiRoots;
    oto::Handle<oto::Image> LevelBgImage;
    oto::Handle<oto::Text> LevelText;
    oto::Handle<oto::GameObject> HandTip;

    // State.
    std::string SelfGroup;
    // The model on offer; none once the group is complete.
    std::optional<ModelGld> CurModelGld;
    // The offer is for coins and the player can afford it.
    bool CanBuyByCoin = false;
    int m_LockIndex = 0;
    int m_LockRVIndex = 0;
    bool m_Inited = false;

    // A button for the group under pParent; null (logged) without the template.
    static GameUnlockModelBtn* Create(const std::string& pGroup, oto::Transform* pParent);

    void InitBtns(const std::string& pGroup);
    void UpdateUis();
    void ClickChildBtn(const std::string& pName) override;
    void ResetBtn();
    // The rewarded video of the offer ended; pReward true when it paid.
    void OnRvResult(bool pReward);
    // The model request key of the offer's rewarded video: "ModelBtnRvKey_{group}_{model}".
    [[nodiscard]] std::string RvKey() const;

    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void UpdateBtnStatus();
    void UpdateProgress(int pBought, int pForSale);
    void UnlockAndShow();
};
