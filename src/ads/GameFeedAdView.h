#pragma once
// Draws the native feed ad the provider holds: a card near the bottom of the screen with the
// ad's title, description and action, an "Ad" tag and a close button ("FeedCloseBtn"). It tells
// the ad's data item what the player saw, through the bridge, as the native-ad SDK asks an app
// to: onExposured once the card has been drawn, onClick when the card is tapped, onClose when it
// is closed (the card then hides itself). It lives on its own canvas, under the provider.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/Application.h"
#include "engine/device/JavaBridge.h"

namespace oto {
class GameObject;
class RectTransform;
class Text;
}  // namespace oto

namespace NuvAds {

class GameFeedAdView : public oto::Component {
  public:
    static constexpr const char* kCardName = "GameFeedAdCard";
    static constexpr const char* kCloseButtonName = "FeedCloseBtn";
    static constexpr int kSortingOrder = 200;

    // Draws the card of `pData` (a native-ad data item); nothing for a null item.
    void Show(const oto::JavaObjectPtr& pData);
    void Hide();
    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string description() const;
    // Screen pixels from the bottom left; empty while hidden.
    [[nodiscard]] oto::Rect CardRect() const;
    [[nodiscard]] oto::Rect CloseRect() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Build();
    void Tell(const char* pMethod, const oto::JavaArgs& pArgs);
    void OnCardClicked();
    void OnCloseClicked();

    oto::JavaObjectPtr m_Data;
    bool m_ExposurePending = false;
    oto::Handle<oto::GameObject> m_Card;
    oto::Handle<oto::RectTransform> m_CloseBtn;
    oto::Handle<oto::Text> m_Initial;
    oto::Handle<oto::Text> m_Title;
    oto::Handle<oto::Text> m_Desc;
    oto::Handle<oto::Text> m_Action;
};

}  // namespace NuvAds
