#pragma once
// A button that shows the banner (ShowOrHide) or hides it.
#include "src/ui/NuvCommButtonView.h"

namespace NuvAds {

class NuvAdsBtnBanner : public NuvFramework::NuvCommButtonView {
  public:
    bool ShowOrHide = true;

    void OnBtnClickEvent() override;
    // Fields: ShowOrHide, and the common button's.
    void Fields(oto::FieldReader& r) override;
};

}  // namespace NuvAds
