#pragma once
// A button that shows a feed ad (ShowOrHide) or hides them.
#include "src/ui/NuvCommButtonView.h"

namespace NuvAds {

class NuvAdsBtnFeed : public NuvFramework::NuvCommButtonView {
  public:
    bool ShowOrHide = true;

    void OnBtnClickEvent() override;
    // Fields: ShowOrHide, and the common button's.
    void Fields(oto::FieldReader& r) override;
};

}  // namespace NuvAds
