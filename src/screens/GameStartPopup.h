#pragma once
// The level list ("GameStartPopup"): one button per level of the designers' table, "第{n}关"
// (the level label "txt_level" of the player's language),
// and a strip of test controls (unlock every skin, add 100 coins, set the test vibration's
// intensity, sharpness and duration). Choosing a level closes the list; when it is gone the
// game manager is told to start that level (GameEvents::SelectLevelAc). Closing without a
// choice starts nothing.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/ui/NuvPopupBase.h"

class GameStartPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kItemPath = "GameStartPopItem";
    static constexpr const char* kLevelKey = "txt_level";
    // Without the label in the language texts.
    static constexpr const char* kLevelText = "第{0}关";
    static constexpr int kCoinGrant = 100;

    oto::Handle<oto::GameObject> GridParent;
    oto::Handle<oto::ScrollRect> GridScroll;
    oto::Handle<oto::InputField> VibrationIntenText;
    oto::Handle<oto::InputField> VibrationSharpText;
    oto::Handle<oto::InputField> VibrationDuratText;
    int SelectedLevel = -1;

    [[nodiscard]] static std::string LevelText(int pLevel);
    // Skins 2, 3 and 4 of every combination and of every tool in it.
    static void UnlockAllSkins();

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pName) override;
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    void OnClickLevelItem(oto::GameObject* pItem);
    void SetVibration();
    bool m_Subscribed = false;
};

// One level button of the list; its place among its siblings is its level number minus 1.
class GameStartPopItem : public NuvFramework::NuvCommButtonView {
  public:
    void OnBtnClickEvent() override;
};
