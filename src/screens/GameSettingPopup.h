#pragma once
// The settings popup ("GameSettingPopup"): the music and sound switches, the vibration switch,
// the privacy-policy and terms-of-use links, the version label, and a contact area that only
// the Oppo channel shows. A skip-level video button wired to OnRvSkipEvent hands its result to
// the game manager and closes the popup when the video was watched.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/ui/NuvPopupBase.h"

namespace NuvAds {
class NuvAdsBtnRv;
}

class GameSettingPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kPopupPath = "GameSettingPopup";

    oto::Handle<oto::GameObject> ContactUi;
    // The skip-level video button; its outcome goes to OnRvSkipEvent.
    oto::Handle<NuvAds::NuvAdsBtnRv> SkipRvBtn;

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pName) override;
    void OnRvSkipEvent(bool pReward);
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    std::string m_PolicyUrl;
    bool m_Subscribed = false;
};
