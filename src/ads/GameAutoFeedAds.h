#pragma once
// Shows a feed ad while its screen is open: at once when one is ready, else as soon as one
// loads (and again on later loads). It hides the feed when its screen goes, if it showed one.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

class GameAutoFeedAds : public oto::Component {
  public:
    std::string FeedAdPlace = "NeedFill";
    bool RigistFeedAdsEvent = false;
    bool FeedAdsShowed = false;

    // Fields: FeedAdPlace.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnFeedAdsLoaded();
};
