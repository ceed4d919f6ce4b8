#pragma once
// The desktop stand-in for a shown banner: a strip across the bottom of the screen, 50 units of
// the 768 x 1366 reference high (the height the ad manager reports), reading
// "Ad · banner · <slot>", with a small close button ("CloseBtn"). Only the strip takes touches;
// the game above it plays on. Tapping the strip reports a click; its close button dismisses the
// banner. It lives on the main loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/Application.h"

namespace oto {
class RectTransform;
}

namespace oto::simsdk {

struct SimBannerEvents {
    std::function<void()> shown;
    std::function<void()> clicked;
    std::function<void()> dismissed;  // closed by its button
};

class SimAdPlaceholderBanner : public Component {
  public:
    static constexpr const char* kObjectName = "SimAdBanner";
    static constexpr const char* kCloseButtonName = "CloseBtn";
    static constexpr int kSortingOrder = 31000;
    static constexpr float kHeight = 50.0f;

    struct State {
        std::string slotId;
        std::string label;
        Rect rect;       // the strip, screen pixels
        Rect closeRect;  // its close button
    };

    // Puts a banner strip up (main loop only); several banners lie on each other, newest on top.
    static SimAdPlaceholderBanner* Show(std::string slotId, SimBannerEvents events);
    // The newest banner on screen, if any.
    static SimAdPlaceholderBanner* Active();
    static std::optional<State> Current();

    [[nodiscard]] State state() const;
    void PressClose();
    // Takes it off the screen without telling the ad (its ad was destroyed).
    void Dismiss();

  protected:
    void OnDestroy() override;

  private:
    std::string m_SlotId;
    std::string m_Label;
    SimBannerEvents m_Events;
    bool m_Gone = false;
    Handle<RectTransform> m_Strip;
    Handle<RectTransform> m_CloseBtn;
    static inline std::vector<Handle<SimAdPlaceholderBanner>> s_Shown;
};

}  // namespace oto::simsdk
