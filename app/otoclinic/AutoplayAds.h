#pragma once
// The autoplayer's view of ads: it writes down every ad that comes on screen, as the game's hub
// announces them, and answers a shown ad's placeholder as a person would, by tapping its skip
// or close button according to what the run's simulated player is set to do.
#include <optional>
#include <vector>

#include "AutoplayReport.h"
#include "engine/math/Math3D.h"
#include "engine/simsdk/SimSdkSettings.h"

class AutoplayAds {
  public:
    AutoplayAds();
    ~AutoplayAds();
    AutoplayAds(const AutoplayAds&) = delete;
    AutoplayAds& operator=(const AutoplayAds&) = delete;

    // True while an ad covers the screen.
    [[nodiscard]] static bool AdOnScreen();
    // Where to tap on the ad now, if anywhere: the skip button for a player who closes videos
    // early, else the close button once it shows.
    [[nodiscard]] static std::optional<oto::Vector2> TapPoint(oto::simsdk::AdVideoChoice pChoice);

    [[nodiscard]] const std::vector<AutoplayAdRecord>& records() const { return m_Records; }

  private:
    void Add(const char* pKind, const std::string& pPlace, const char* pResult);

    std::vector<AutoplayAdRecord> m_Records;
    bool m_RvShown = false;
    std::optional<std::size_t> m_OpenInterstitial;
};
