#pragma once
// A button that asks for a full-screen ad under FullScreenAdsKey.
#include <string>

#include "src/ui/NuvCommButtonView.h"

namespace NuvAds {

class NuvAdsBtnFullScreen : public NuvFramework::NuvCommButtonView {
  public:
    std::string FullScreenAdsKey = "DebugFullScreen";

    void OnBtnClickEvent() override;
    // Fields: FullScreenAdsKey, and the common button's.
    void Fields(oto::FieldReader& r) override;
};

}  // namespace NuvAds
