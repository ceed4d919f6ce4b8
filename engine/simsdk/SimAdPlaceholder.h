#pragma once
// The full-screen stand-in for a shown video or interstitial ad on desktop: a canvas above
// everything that takes every touch, so the game below gets none while the ad is up, with
// "Ad", the kind, the slot id and a countdown. Videos have a "SkipBtn" from the start (closes
// early, no reward); the "CloseBtn" appears when the countdown ends. Clicking the ad's body
// reports a click. One is on screen at a time; it lives on the main loop.
//
// When the countdown ends a video counts as watched. If SimSdkSettings::autoAnswerAds is set
// (headless, nobody to tap) the run's choice is applied then: Watch closes it as watched, Close
// skips it; otherwise it waits for a tap on its buttons (a person, or the autoplayer through
// pointer events at the rectangles Current() gives).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/Application.h"

namespace oto {
class RectTransform;
class Text;
}  // namespace oto

namespace oto::simsdk {

enum class SimAdKind { RewardVideo, VideoInterstitial, Interstitial };
std::string_view Name(SimAdKind kind);

// What the placeholder tells its ad; each runs on the main loop.
struct SimAdPlaceholderEvents {
    std::function<void()> shown;      // it is on screen
    std::function<void()> clicked;    // the ad's body was tapped
    std::function<void()> completed;  // a video ran to its end
    std::function<void()> skipped;    // a video was skipped
    std::function<void()> closed;     // it is gone (after completed or skipped for videos)
};

class SimAdPlaceholder : public Component {
  public:
    static constexpr const char* kObjectName = "SimAdPlaceholder";
    static constexpr const char* kCloseButtonName = "CloseBtn";
    static constexpr const char* kSkipButtonName = "SkipBtn";
    static constexpr int kSortingOrder = 32000;

    // What is on screen, for the autoplayer and tests. Rectangles are screen pixels from the
    // bottom left; a hidden button's rectangle is empty.
    struct State {
        SimAdKind kind = SimAdKind::Interstitial;
        std::string slotId;
        double secondsLeft = 0;
        bool completed = false;  // the countdown ended
        bool closeVisible = false;
        bool skipVisible = false;
        Rect closeRect;
        Rect skipRect;
    };

    // Puts a placeholder up (main loop only). Null when one is already on screen.
    static SimAdPlaceholder* Show(SimAdKind kind, std::string slotId, SimAdPlaceholderEvents events);
    // The placeholder on screen, if any.
    static SimAdPlaceholder* Active();
    static std::optional<State> Current();

    [[nodiscard]] State state() const;
    // Same as tapping the buttons; ignored while the button is hidden.
    void PressClose();
    void PressSkip();
    // Takes it off the screen without telling the ad (its ad was destroyed).
    void Dismiss();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    void EndCountdown();
    void Finish();
    void RefreshTexts();
    [[nodiscard]] bool isVideo() const { return m_Kind != SimAdKind::Interstitial; }

    SimAdKind m_Kind = SimAdKind::Interstitial;
    std::string m_SlotId;
    SimAdPlaceholderEvents m_Events;
    double m_SecondsLeft = 0;
    bool m_Completed = false;
    bool m_Finished = false;
    bool m_ShownTold = false;
    Handle<RectTransform> m_CloseBtn;
    Handle<RectTransform> m_SkipBtn;
    Handle<Text> m_Countdown;
    static inline Handle<SimAdPlaceholder> s_Active;
};

}  // namespace oto::simsdk
