#pragma once
// A yes/no popup: "YesBtn" confirms and closes; any other way of closing (its close button, the
// back key, the force-close event) answers no. The answer goes to resAc as the popup goes away.
#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "src/ui/NuvPopupBase.h"

namespace NuvFramework {

class NuvConfirmPopup : public NuvPopupBase {
  public:
    static constexpr const char* kResourcePath = "NuvConfirmPopup";
    static constexpr const char* kYesButton = "YesBtn";

    oto::Handle<oto::Text> TipsTxt;
    std::function<void(bool)> resAc;
    bool confirmed = false;

    // Opens the popup at pPrefab through the dialog manager; null without a manager or template.
    static NuvConfirmPopup* ShowPop(const std::string& pPrefab = kResourcePath, bool pNoParent = false);

    void SetTips(const std::string& pText);
    void ClickChildBtn(const std::string& pName) override;
    void DestroyPopup() override;

    // Fields: TipsTxt, and the popup base's.
    void Fields(oto::FieldReader& r) override;

  private:
    bool m_Answered = false;
};

}  // namespace NuvFramework
