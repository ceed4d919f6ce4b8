#pragma once
// A button that shows a page ad when one is ready.
#include "src/ui/NuvCommButtonView.h"

namespace NuvAds {

class NuvAdsBtnPageAds : public NuvFramework::NuvCommButtonView {
  public:
    void OnBtnClickEvent() override;
};

}  // namespace NuvAds
