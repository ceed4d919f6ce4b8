/*
 * Sells the models of one decoration group in table order, each for coins or for a rewarded video.
 * UpdateUis is the centre: it finds the first model not yet unlocked, sets RvLock from the coins,
 * the two purchase counters and GameUiControl's promoted group, and redraws the button.
 * ClickChildBtn (coins) and OnRvResult (video) both end in UnlockAndShow, which records and
 * creates the model. The refresh event then runs UpdateUis in every living button, so a purchase
 * counter has to be updated before that event is raised.
 */
#include "src/hud/GameUnlockModelBtn.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/data/NuvKeys.h"
#include "src/frame/GameEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameUiControl.h"
#include "src/hud/HudTemplate.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvTipMessage.h"

namespace {

void SetActive(const oto::Handle<oto::GameObject>& pObject, bool pActive) {
    if (pObject) pObject->SetActive(pActive);
}

void SetActive(const oto::Handle<NuvAds::NuvAdsBtnRv>& pButton, bool pActive) {
    if (pButton) pButton->gameObject()->SetActive(pActive);
}

// The format must take exactly one int: "bg_board_%02d" with 3 gives "bg_board_03". Results longer
// than 63 characters are cut off.
std::string TwoDigits(const char* pFormat, int pValue) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pFormat, pValue);
    return buf;
}

void SendBuyEvent(const ModelGld& pGld, bool pByVideo) {
    // Analytics is optional here: without a manager the purchase goes on and no event is sent.
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) {
        analysis->SendEventByDic("Buy_decoration", {{"Decoration", pGld.Group + "_" + pGld.ModelPrefab},
                                                    {"Is_RV_unlock", pByVideo ? "true" : "false"}});
    }
}

}  // namespace

void GameUnlockModelBtn::Fields(oto::FieldReader& r) {
    r("RvBtn", RvBtn)("BgImage", BgImage)("IconImage", IconImage)("PriceText", PriceText);
    r("ProgressBar", ProgressBar)("InfoText", InfoText)("CompleteUi", CompleteUi)("UiRoots", UiRoots);
    r("LevelBgImage", LevelBgImage)("LevelText", LevelText)("HandTip", HandTip);
}

GameUnlockModelBtn* GameUnlockModelBtn::Create(const std::string& pGroup, oto::Transform* pParent) {
    auto* btn = hud::CreateFromTemplate<GameUnlockModelBtn>(kPrefab, pParent, "装饰按钮");
    if (btn != nullptr) btn->InitBtns(pGroup);
    return btn;
}

// Listening to the shared refresh event lets a purchase on one button update the others, whose
// prices may have gone out of reach. OnDestroy has to undo both registrations.
void GameUnlockModelBtn::Awake() {
    GameEvents::RefreshUnlockModelAc.Add(this, &GameUnlockModelBtn::UpdateUis);
    if (RvBtn) RvBtn->OnRewardAc.Add(this, &GameUnlockModelBtn::OnRvResult);
}

void GameUnlockModelBtn::OnDestroy() {
    GameEvents::RefreshUnlockModelAc.Remove(this, &GameUnlockModelBtn::UpdateUis);
    if (RvBtn) RvBtn->OnRewardAc.Remove(this, &GameUnlockModelBtn::OnRvResult);
}

void GameUnlockModelBtn::InitBtns(const std::string& pGroup) {
    SelfGroup = pGroup;
    // The artwork follows the button's place among its siblings, not its group name: the first
    // child has index 0 and gets bg_board_01 and ico_decorate_01. Adding another child ahead of
    // the buttons shifts every picture.
    const int k = transform()->GetSiblingIndex() + 1;
    hud::ShowSprite(BgImage.get(), TwoDigits("bg_board_%02d", k));
    hud::ShowSprite(IconImage.get(), TwoDigits("ico_decorate_%02d", k));
    if (InfoText) InfoText->SetText(GameLocalization::Get("txt_unlock_title_" + pGroup));
    UpdateUis();
}

void GameUnlockModelBtn::UpdateUis() {
    GameData& data = GameData::Instance();
    CanBuyByCoin = false;
    CurModelGld.reset();
    int unlockedCount = 0;
    int forSale = 0;
    const auto group = data.AllModelDic.find(SelfGroup);
    if (group != data.AllModelDic.end()) {
        for (const ModelGld& model : group->second) {
            // Models with Id "0" stay out of both counts but can still become the offer while
            // locked. One such model plus four others, two of them unlocked, gives 2 of 4: a
            // half-full bar and level 3 in the label.
            if (model.Id != "0") ++forSale;
            if (data.IsModelUnlocked(model)) {
                if (model.Id != "0") ++unlockedCount;
            } else if (!CurModelGld) {
                CurModelGld = model;
            }
        }
    }
    UpdateProgress(unlockedCount, forSale);
    if (CurModelGld) {
        const int gold = NuvKeys::GetCurrency(NuvKeys::GoldKey);
        // Decides between video and coins. A video already used (1) forces coins, whatever the
        // other counter says. Otherwise an affordable model goes to video after two coin
        // purchases, and one that is too dear after a single purchase or when its group is
        // promoted. With 500 coins and one purchase made, a price of 300 stays on coins while a
        // price of 800 turns to video.
        if (m_LockRVIndex == 1) {
            CurModelGld->RvLock = false;
        } else if (gold >= CurModelGld->Price) {
            CurModelGld->RvLock = m_LockIndex >= 2;
        } else {
            CurModelGld->RvLock = SelfGroup == GameUiControl::m_UnlockModelBtn || m_LockIndex >= 1;
        }
    }
    const bool complete = !CurModelGld;
    if (UiRoots.size() > 0) SetActive(UiRoots[0], !complete);
    if (UiRoots.size() > 1) SetActive(UiRoots[1], complete);
    if (complete) {
        hud::ShowSprite(LevelBgImage.get(), "bg_level_full");
        if (LevelText) LevelText->SetText(GameLocalization::Get("txt_unlock_model_more_1"));
        if (CompleteUi) {
            CompleteUi->SetActive(true);
            // False during the first refresh, so a group that is already complete when its button
            // is created shows its mark without the pop.
            if (m_Inited) {
                oto::Transform* t = CompleteUi->transform();
                // Stops a pop still running from an earlier refresh, which would otherwise go on
                // driving the same scale.
                oto::DOKill(t);
                t->SetLocalScale(oto::Vector3(0.0f));
                oto::DOScale(t, 1.0f, 0.25f).SetEase(oto::Ease::OutBack);
            }
        }
        SetActive(HandTip, false);
        SetActive(RvBtn, false);
        CanBuyByCoin = false;
    } else {
        SetActive(CompleteUi, false);
        hud::ShowSprite(LevelBgImage.get(), "bg_level_up");
        if (LevelText) LevelText->SetText(GameLocalization::Format("txt_unlock_level", unlockedCount + 1));
        UpdateBtnStatus();
        if (RvBtn) {
            // The key contains the model's prefab name, so it has to be rebuilt whenever the offer
            // moves on to the next model.
            RvBtn->RvKey = RvKey();
            RvBtn->AnalysisKey = RvBtn->RvKey;
            RvBtn->ClearSentEventRecord();
        }
    }
    m_Inited = true;
}

// Needs a model on offer with RvLock already settled; UpdateUis calls it only in that case.
void GameUnlockModelBtn::UpdateBtnStatus() {
    const ModelGld& gld = *CurModelGld;
    oto::GameObject* price = nullptr;
    if (PriceText) {
        // The price is switched through the text's parent, so whatever else sits under that parent
        // disappears with it; a text without a parent is switched alone.
        oto::Transform* parent = PriceText->transform()->parent();
        price = parent != nullptr ? parent->gameObject() : PriceText->gameObject();
    }
    if (gld.RvLock) {
        if (price != nullptr) price->SetActive(false);
        SetActive(RvBtn, true);
        SetActive(HandTip, false);
        CanBuyByCoin = false;
        return;
    }
    if (price != nullptr) price->SetActive(true);
    if (PriceText) PriceText->SetText("$" + std::to_string(gld.Price));
    SetActive(RvBtn, false);
    // Having exactly the price is enough, which matches the check in ClickChildBtn.
    CanBuyByCoin = NuvKeys::GetCurrency(NuvKeys::GoldKey) >= gld.Price;
    SetActive(HandTip, CanBuyByCoin);
}

void GameUnlockModelBtn::UpdateProgress(int pBought, int pForSale) {
    if (!ProgressBar) return;
    // A group with nothing for sale counts as full, which also avoids dividing by zero.
    ProgressBar->SetFillAmount(pForSale > 0 ? static_cast<float>(pBought) / static_cast<float>(pForSale) : 1.0f);
}

std::string GameUnlockModelBtn::RvKey() const {
    return "ModelBtnRvKey_" + SelfGroup + "_" + (CurModelGld ? CurModelGld->ModelPrefab : std::string());
}

void GameUnlockModelBtn::ClickChildBtn(const std::string& pName) {
    if (pName != kBuyBtn || !CurModelGld || CurModelGld->RvLock) return;
    // A refresh replaces CurModelGld, so the purchase works on its own copy of the price and
    // model.
    const ModelGld gld = *CurModelGld;
    if (NuvKeys::GetCurrency(NuvKeys::GoldKey) < gld.Price) {
        NuvTipMessage::Show(GameLocalization::Get("txt_coin_not_enough"));
        return;
    }
    // Counted before UnlockAndShow, because the refresh that follows the unlock reads it to choose
    // between coins and video for the next model.
    ++m_LockIndex;
    SendBuyEvent(gld, false);
    // The model's record is saved before the coins are taken: a game stopped in between keeps
    // its coins, never pays for a model it then lacks.
    GameData::Instance().UnlockModel(gld);
    if (!NuvCurrencyBarControl::AddCurrency(std::string(NuvKeys::GoldKey), -gld.Price, true, 0)) {
        // Without a coin bar on screen the purchase is still paid.
        NuvKeys::AddCurrency(NuvKeys::GoldKey, -gld.Price);
    }
    UnlockAndShow();
}

void GameUnlockModelBtn::OnRvResult(bool pReward) {
    // An unrewarded video changes nothing: the same model stays on offer and no counter moves.
    if (!pReward || !CurModelGld) return;
    SendBuyEvent(*CurModelGld, true);
    // Counted before the reveal, whose refresh then offers the next model for coins.
    m_LockRVIndex = 1;
    UnlockAndShow();
}

// Resets this button alone and leaves the promoted group as it is, so a model that is too dear in
// that group is still sold by video afterwards.
void GameUnlockModelBtn::ResetBtn() {
    m_LockIndex = 0;
    m_LockRVIndex = 0;
    UpdateUis();
}

void GameUnlockModelBtn::UnlockAndShow() {
    const ModelGld gld = *CurModelGld;
    GameData& data = GameData::Instance();
    // The coin path has already recorded this model before taking payment; for the video path this
    // is the call that records it.
    data.UnlockModel(gld);
    oto::GameObject* model = data.CreateModel(gld, true);
    // With a manager no refresh is raised here; it is left to the reveal.
    if (GameManager* manager = GameManager::Instance()) {
        manager->CameraFocusModel(gld, model, [] {});
    } else {
        // No camera to reveal it: the buttons refresh at once.
        GameEvents::RefreshUnlockModelAc.Invoke();
    }
}
