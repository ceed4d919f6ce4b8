/*
 * Builds the ad card once in Awake, hidden, and afterwards only fills in its texts and switches it
 * on or off. Show stores the data item and marks an exposure as pending, and the next LateUpdate
 * that finds the card showing reports it. Clicks and the close button go through Tell, which needs
 * both a current bridge and the stored item. Hide drops that item, so nothing is reported after
 * it.
 */
#include "src/ads/GameFeedAdView.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace NuvAds {

namespace {

const oto::Color kCardColor{0.98f, 0.97f, 0.94f, 1.0f};
const oto::Color kIconColor{0.36f, 0.62f, 0.86f, 1.0f};
const oto::Color kTagColor{0.55f, 0.55f, 0.58f, 1.0f};
const oto::Color kInk{0.16f, 0.16f, 0.19f, 1.0f};
const oto::Color kSoftInk{0.38f, 0.38f, 0.42f, 1.0f};
const oto::Color kActionColor{0.22f, 0.66f, 0.38f, 1.0f};
const oto::Color kWhite{1, 1, 1, 1};

// Both anchors are the same point, so pSize is the real size and pPosition the offset from that
// point to the pivot. The card, with anchor and pivot {0.5, 0}, position {0, 80} and height 230,
// thus spans 80 to 310 canvas units above the bottom edge.
oto::RectTransform* Rect(oto::Transform* pParent, const std::string& pName, oto::Vector2 pAnchor,
                         oto::Vector2 pPivot, oto::Vector2 pPosition, oto::Vector2 pSize) {
    oto::GameObject* go = oto::GameObject::Create(pName);
    go->transform()->SetParent(pParent, false);
    auto* rt = go->AddComponent<oto::RectTransform>();
    rt->SetAnchorMin(pAnchor);
    rt->SetAnchorMax(pAnchor);
    rt->SetPivot(pPivot);
    rt->SetSizeDelta(pSize);
    rt->SetAnchoredPosition(pPosition);
    return rt;
}

// pRaycast is true just for images that back a button; decoration passes false so that it does not
// catch taps meant for the card beneath.
oto::Image* Picture(oto::RectTransform* pRect, const oto::Color& pColor, bool pRaycast) {
    auto* image = pRect->gameObject()->AddComponent<oto::Image>();
    image->SetColor(pColor);
    image->raycastTarget = pRaycast;
    return image;
}

// Long text shrinks to fit its rectangle, down to half of pSize: a title of size 34 may go down to
// 17. Labels take no raycasts, so a tap on a button's caption reaches the button.
oto::Text* Label(oto::RectTransform* pRect, const std::string& pText, int pSize, const oto::Color& pColor,
                 oto::TextAnchor pAlignment, oto::FontStyle pStyle = oto::FontStyle::Normal) {
    auto* text = pRect->gameObject()->AddComponent<oto::Text>();
    text->SetText(pText);
    text->SetFontSize(pSize);
    text->SetFontStyle(pStyle);
    text->SetColor(pColor);
    text->SetAlignment(pAlignment);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(pSize / 2);
    text->SetResizeTextMaxSize(pSize);
    text->raycastTarget = false;
    return text;
}

// pImage must be a raycast target, or the button has nothing a tap can hit.
void Clickable(oto::RectTransform* pRect, oto::Image* pImage, std::function<void()> pOnClick) {
    auto* button = pRect->gameObject()->AddComponent<oto::Button>();
    button->targetGraphic = pImage;
    button->onClick.Add(button, 0, std::move(pOnClick));
}

// The first UTF-8 character of the text.
std::string FirstCharacter(const std::string& pText) {
    if (pText.empty()) return {};
    const auto lead = static_cast<unsigned char>(pText[0]);
    // The lead byte gives the length in bytes: 0xE5 is at least 0xE0 but below 0xF0, so three
    // bytes are taken. If the text ends sooner, substr returns what is there.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return pText.substr(0, length);
}

// Gives an empty rectangle for a null or inactive one. Corner 0 is the bottom left and corner 2
// the top right, so their difference is the size.
oto::Rect ScreenRect(oto::RectTransform* pRect) {
    if (pRect == nullptr || !pRect->gameObject()->activeInHierarchy()) return {};
    pRect->ForceUpdateRectTransforms();
    oto::Vector3 c[4];
    pRect->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

void GameFeedAdView::Awake() {
    Build();
}

void GameFeedAdView::Build() {
    oto::GameObject* go = gameObject();
    oto::ui::RequireRectTransform(go);
    auto* canvas = go->AddComponent<oto::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = go->AddComponent<oto::CanvasScaler>();
    scaler->uiScaleMode = oto::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {768, 1366};
    // Zero scales by width alone: on a screen 1080 pixels wide the factor is 1080 / 768, about
    // 1.41, and the 708-unit card covers about 996 pixels.
    scaler->matchWidthOrHeight = 0;
    go->AddComponent<oto::GraphicRaycaster>();

    // Above the banner's strip, across most of the width.
    oto::RectTransform* card = Rect(go->transform(), kCardName, {0.5f, 0}, {0.5f, 0}, {0, 80}, {708, 230});
    Clickable(card, Picture(card, kCardColor, true), [this] { OnCardClicked(); });
    oto::Transform* t = card->transform();

    oto::RectTransform* icon = Rect(t, "Icon", {0, 0.5f}, {0, 0.5f}, {24, 0}, {160, 160});
    Picture(icon, kIconColor, false);
    m_Initial = Label(Rect(icon->transform(), "Initial", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}), "",
                      96, kWhite, oto::TextAnchor::MiddleCenter, oto::FontStyle::Bold);
    oto::RectTransform* tag = Rect(t, "AdTag", {0, 1}, {0, 1}, {10, -8}, {56, 30});
    Picture(tag, kTagColor, false);
    Label(Rect(tag->transform(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 30}), "Ad", 20, kWhite,
          oto::TextAnchor::MiddleCenter, oto::FontStyle::Bold);

    m_Title = Label(Rect(t, "Title", {0, 1}, {0, 1}, {204, -26}, {420, 52}), "", 34, kInk,
                    oto::TextAnchor::MiddleLeft, oto::FontStyle::Bold);
    m_Desc = Label(Rect(t, "Desc", {0, 1}, {0, 1}, {204, -82}, {460, 76}), "", 24, kSoftInk,
                   oto::TextAnchor::UpperLeft);

    oto::RectTransform* action = Rect(t, "ActionBtn", {1, 0}, {1, 0}, {-24, 20}, {170, 60});
    // The action button has its own raycast image over the card, so it needs its own handler,
    // which reports the same click.
    Clickable(action, Picture(action, kActionColor, true), [this] { OnCardClicked(); });
    m_Action = Label(Rect(action->transform(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 60}), "", 28,
                     kWhite, oto::TextAnchor::MiddleCenter, oto::FontStyle::Bold);

    oto::RectTransform* close = Rect(t, kCloseButtonName, {1, 1}, {1, 1}, {-6, -6}, {52, 52});
    Clickable(close, Picture(close, kTagColor, true), [this] { OnCloseClicked(); });
    Label(Rect(close->transform(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52}), "\xC3\x97", 34,
          kWhite, oto::TextAnchor::MiddleCenter, oto::FontStyle::Bold);
    m_CloseBtn = close;

    // Hidden until Show has an ad to put in it.
    card->gameObject()->SetActive(false);
    m_Card = card->gameObject();
}

void GameFeedAdView::Show(const oto::JavaObjectPtr& pData) {
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    oto::GameObject* card = m_Card.get();
    // Returning here leaves an ad that is already showing as it was. Past this point a new item
    // replaces the old one and gets an exposure report of its own.
    if (!pData || bridge == nullptr || card == nullptr) return;
    m_Data = pData;
    const std::string title = bridge->Call(pData, "getTitle", {}).text();
    if (oto::Text* t = m_Title.get()) t->SetText(title);
    // The icon file is not fetched on desktop: its place shows the title's first letter.
    if (oto::Text* t = m_Initial.get()) t->SetText(FirstCharacter(title));
    if (oto::Text* t = m_Desc.get()) t->SetText(bridge->Call(pData, "getDesc", {}).text());
    std::string action = bridge->Call(pData, "getClickBnText", {}).text();
    if (oto::Text* t = m_Action.get()) t->SetText(action.empty() ? "Open" : action);
    card->SetActive(true);
    m_ExposurePending = true;
}

void GameFeedAdView::Hide() {
    m_Data = nullptr;
    // A card hidden before LateUpdate has run is thus not reported as seen.
    m_ExposurePending = false;
    if (oto::GameObject* card = m_Card.get()) card->SetActive(false);
}

bool GameFeedAdView::IsShowing() const {
    oto::GameObject* card = m_Card.get();
    // activeSelf ignores the parents: under an inactive parent this can still be true while
    // CardRect is empty.
    return card != nullptr && card->activeSelf() && m_Data != nullptr;
}

std::string GameFeedAdView::title() const {
    // Hide does not clear the labels, so the last ad's title can still be read afterwards.
    return m_Title ? m_Title->text() : std::string();
}

std::string GameFeedAdView::description() const {
    return m_Desc ? m_Desc->text() : std::string();
}

oto::Rect GameFeedAdView::CardRect() const {
    oto::GameObject* card = m_Card.get();
    return card != nullptr ? ScreenRect(card->GetComponent<oto::RectTransform>()) : oto::Rect{};
}

oto::Rect GameFeedAdView::CloseRect() const {
    return ScreenRect(m_CloseBtn.get());
}

void GameFeedAdView::LateUpdate() {
    // The card is drawn at the end of the frame it was shown in.
    if (!m_ExposurePending || !IsShowing()) return;
    // Cleared before the call, so each Show reports at most one exposure, even if the call fails.
    m_ExposurePending = false;
    // This passes one argument that is null, unlike onClose, which gets an empty argument list.
    Tell("onExposured", {oto::JavaNull{}});
}

void GameFeedAdView::Tell(const char* pMethod, const oto::JavaArgs& pArgs) {
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    if (bridge == nullptr || !m_Data) return;
    oto::JavaResult told = bridge->Call(m_Data, pMethod, pArgs);
    // A failed call is only logged; the card's state does not depend on the answer.
    if (!told) oto::Debug::LogError(std::string("GameFeedAdView -> ") + pMethod + " 失败: " + told.error);
}

void GameFeedAdView::OnCardClicked() {
    Tell("onClick", {oto::JavaNull{}});
}

void GameFeedAdView::OnCloseClicked() {
    // Must come before Hide, which clears m_Data; in the other order Tell would return without
    // reporting the close.
    Tell("onClose", {});
    Hide();
}

}  // namespace NuvAds
