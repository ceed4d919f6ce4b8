#pragma once
// One skin of a combination in the tool cabinet's skin strip: the skin's big icon with its stars,
// a mark while it is the skin used in play, and while locked a veil with a rewarded-video button
// that unlocks it. Tapping an unlocked skin makes it the one used in play, for the combination
// and for each of its tools, so the next level's tools come in that skin. Skins follow
// GameEvents::SelectToolSkinAc.
//
// Each skin publishes "ToolSkin_{combination}_{index}"; its video button "SkinRvBtn_{combination}_
// {index}", with the video key "skin_rv_btn_{combination}_{index}".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/render/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/ui/NuvCommButtonView.h"

namespace oto {
class Transform;
}
namespace NuvAds {
class NuvAdsBtnRv;
}

class GameUnlockPopSkin : public NuvFramework::NuvCommButtonView {
  public:
    static constexpr const char* kPrefab = "GameUnlockPopSkin";
    static constexpr const char* kButtonPrefix = "ToolSkin_";
    static constexpr const char* kRvButtonPrefix = "SkinRvBtn_";
    static constexpr const char* kRvKeyPrefix = "skin_rv_btn_";
    static constexpr float kLockShrinkTime = 0.3f;
    static constexpr float kPulseDelay = 0.35f;
    static constexpr float kPulseTime = 0.5f;
    static constexpr int kPulses = 3;

    // Layout.
    oto::Handle<oto::GameObject> SelectUi;
    oto::Handle<oto::GameObject> LockedUi;
    oto::Handle<oto::Image> IconImage;
    oto::Handle<oto::Image> StarImage;
    // One per skin index.
    std::vector<std::shared_ptr<oto::Sprite>> StarSprites;
    oto::Handle<NuvAds::NuvAdsBtnRv> RvBtn;
    // "Use" or "In use" under an unlocked skin.
    oto::Handle<oto::Text> StateText;
    oto::AnimationCurve ScaleCurve;

    std::string SelfType;
    int SkinIndex = 1;
    bool IsSelect = false;
    bool IsLocked = false;

    // A skin item under pParent; null (logged) without the template.
    static GameUnlockPopSkin* Create(const std::string& pType, int pIndex, oto::Transform* pParent);

    void Init(const std::string& pType, int pIndex);
    // The skin was just unlocked: it is chosen, the veil goes and the icon pulses.
    oto::Co ShowUnlockEffect();
    // Chooses this skin for play (when unlocked and not chosen already).
    void SelectSkin();
    void OnSelectToolSkin(const std::string& pType, int pIndex);
    void OnRvReward(bool pReward);

    void OnBtnClickEvent() override;

    // Fields: the layout above, ScaleCurve (an animation curve), and the common button's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void ProcessDestroy() override;

  private:
    oto::Co UnlockByVideo();
    void ShowSelected(bool pSelected);
    void OnVideoClick(bool pReady);

    bool m_Subscribed = false;
    bool m_Unlocking = false;
};
