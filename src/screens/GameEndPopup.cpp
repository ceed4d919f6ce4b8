/*
 * Compares the patient before and after a level while the reward is counted. The screen starts
 * with zeroed counters and zero-scale buttons, takes the "after" picture, and fills both slots.
 * Once the popup has finished showing, it starts the inherited fill-and-count routine; the count
 * and button hooks below add the likes and pick which continue button appears.
 */
#include "src/screens/GameEndPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/frame/GlobalSettingData.h"
#include "src/screens/GameScreenShotTool.h"

void GameEndPopup::Fields(oto::FieldReader& r) {
    GameLevelEndPopup::Fields(r);
    r("BeforeImage", BeforeImage)("AfterImage", AfterImage)("LikeText", LikeText)("CompleteBtn2",
                                                                                  CompleteBtn2);
}

oto::Rect GameEndPopup::PictureRect(float pCanvasHeight) {
    // For a canvas 1366 units tall the side is 1092.8 / 1366 = 0.8 and the corner (0.1, 0.1), so
    // the middle 80% shows on both axes. A height of zero or less shows the whole picture.
    const float s = pCanvasHeight > 0 ? kPictureCrop / pCanvasHeight : 1.0f;
    return {(1 - s) / 2, (1 - s) / 2, s, s};
}

float GameEndPopup::CanvasHeight() const {
    if (auto* rect = GetComponent<oto::RectTransform>(); rect != nullptr && rect->rect().height > 0)
        return rect->rect().height;
    // Not laid out yet: the portrait canvas is 768 units wide.
    const int w = oto::Screen::width();
    // A 1080 x 1920 screen gives about 1365.3; the constant avoids dividing by a zero width.
    return w > 0 ? 768.0f * static_cast<float>(oto::Screen::height()) / static_cast<float>(w) : 1366.0f;
}

void GameEndPopup::ShowPicture(oto::RawImage* pSlot, const std::shared_ptr<oto::Texture>& pPicture,
                               float pCanvasHeight) {
    if (pSlot == nullptr) return;
    pSlot->SetTexture(pPicture);
    pSlot->SetColor(oto::Color::white);
    pSlot->SetUvRect(PictureRect(pCanvasHeight));
}

void GameEndPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    if (GoldText) GoldText->SetText("0");
    if (LikeText) LikeText->SetText("0");
    if (oto::CanvasGroup* go = ContinueCanvas.get()) {
        go->SetAlpha(0);
        go->interactable = false;
        go->blocksRaycasts = false;
    }
    // Both buttons start at zero scale because ScaleInButtons grows just one of them; the other
    // stays invisible.
    if (CompleteBtn) CompleteBtn->transform()->SetLocalScale({0, 0, 0});
    if (CompleteBtn2) CompleteBtn2->transform()->SetLocalScale({0, 0, 0});
    SubscribeVideo();
    OpenReward();
    // The "after" picture is what the ear looks like as the screen opens.
    GameScreenShotTool::TakeAfter();
    const float height = CanvasHeight();
    ShowPicture(BeforeImage.get(), GameScreenShotTool::BeforeTexture, height);
    ShowPicture(AfterImage.get(), GameScreenShotTool::AfterTexture, height);
}

void GameEndPopup::ProcessShowFinished() {
    GameLevelEndPopup::ProcessShowFinished();
    // A repeated call must not start a second count.
    if (m_Started) return;
    m_Started = true;
    m_ShowRoutine = StartCoroutine(FillAndCount());
}

void GameEndPopup::ClickChildBtn(const std::string& pName) {
    if (pName == kCompleteButton2) {
        ClosePopup();
        return;
    }
    GameLevelEndPopup::ClickChildBtn(pName);
}

void GameEndPopup::OnCountStart() {
    Likes = oto::Random::Range(100, 10000);
    // The callback holds a handle and tests it, since the tween runs across frames and the popup
    // may go first. Adding 0.5 rounds the shown value to the nearest whole number.
    const oto::Handle<GameEndPopup> self(this);
    oto::TweenManager::Value(0, static_cast<float>(Likes), kCountTime, [self](float v) {
        if (self && self->LikeText) self->LikeText->SetText(std::to_string(static_cast<int>(v + 0.5f)));
    }).SetLink(this);
}

bool GameEndPopup::ScaleInButtons() {
    const bool ios = NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::iOS;
    const bool second = Reward.IsDayEnd && ios;
    oto::GameObject* button = second ? CompleteBtn2.get() : CompleteBtn.get();
    if (button != nullptr) oto::DOScale(button->transform(), 1.0f, kButtonsTime).SetEase(oto::Ease::OutBack);
    // False tells the caller that the second button took over, the case that has no delayed
    // continue element.
    return !second;
}
