#pragma once
// The buttons of debug builds. Both show only in debug mode (GlobalSettingData::isDebugMode),
// decided when the button is created.
//   NuvDebugBtn      opens the level list "_Popup/GameStartPopup" (or the dialog DialogPath names,
//                    such as the vibration test screen) through the dialog manager.
//   NuvResetButton   wipes every saved value and record file (NuvUtility::ClearSavedRecord) and
//                    then takes no more touches anywhere (NuvEvents::enableUiTouch off), so the
//                    tester restarts the app, which then starts as on its first day.
#include <string>

#include "src/ui/NuvCommButtonView.h"

class NuvDebugBtn : public NuvFramework::NuvCommButtonView {
  public:
    static constexpr const char* kLevelListPath = "_Popup/GameStartPopup";
    std::string DialogPath = kLevelListPath;
    void ProcessAwake() override;
    void OnBtnClickEvent() override;
    void Fields(oto::FieldReader& r) override;
};

class NuvResetButton : public NuvFramework::NuvCommButtonView {
  public:
    void ProcessAwake() override;
    void OnBtnClickEvent() override;
};
