// The autoplayer in the decoration scene and at the VIP offer: it pictures the room as the scene
// opens, buys one decoration at a time, waits until the camera has shown it and the panel is
// back, pictures the room again, and leaves when nothing more is affordable; a video offer is
// taken by the run's seeded choice.
#include <algorithm>
#include <random>

#include "AutoplayAds.h"
#include "Autoplayer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/ads/NuvAdsManager.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameUiControl.h"
#include "src/hud/GameUnlockModelBtn.h"
#include "src/ui/NuvCommButtonView.h"

using NuvFramework::NuvCommButtonView;

namespace {

// The scene counts as settled once it has taken touches this long (the camera is back from a
// new model and the panel has faded in).
constexpr float kSceneSettleSeconds = 0.8f;
// How long the decoration scene may go without settling before the run is given up.
constexpr float kSceneStallSeconds = 60.0f;

NuvCommButtonView* Named(const std::string& pName) {
    for (NuvCommButtonView* b : oto::World::Current().FindObjectsOfType<NuvCommButtonView>()) {
        if (b->buttonName == pName && b->isActiveAndEnabled()) return b;
    }
    return nullptr;
}

// The coin button of a decoration button: the price's own button.
NuvCommButtonView* BuyButtonOf(GameUnlockModelBtn* pBtn) {
    if (!pBtn->PriceText) return nullptr;
    oto::Transform* price = pBtn->PriceText->transform()->parent();
    return price != nullptr ? price->gameObject()->GetComponent<NuvCommButtonView>() : nullptr;
}

}  // namespace

bool Autoplayer::SceneSettled(GameManager& pGm) const {
    if (NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
        ads != nullptr && ads->IsRvFlowOpen()) {
        return false;
    }
    if (AutoplayAds::AdOnScreen()) return false;
    if (!pGm.m_EventSystem || !pGm.m_EventSystem->enabled()) return false;
    return CanTap(Named("LeaveSceneBtn"));
}

void Autoplayer::HandleSceneView(GameManager& pGm, float pNow) {
    m_Finger.Lift();
    if (m_InLevel && !m_LevelEnded) CloseLevel(true, pNow);
    m_SceneActedAt = std::max(m_SceneActedAt, m_StatusSince);
    if (!SceneSettled(pGm)) {
        m_SceneSettledSince = -1;
        if (pNow - m_SceneActedAt > kSceneStallSeconds)
            End(1, "the decoration scene never took touches again");
        return;
    }
    if (m_SceneSettledSince < 0) m_SceneSettledSince = pNow;
    if (pNow - m_SceneSettledSince < kSceneSettleSeconds || pNow < m_NextButtonAt) return;
    if (m_SceneShotDue) {
        // The room as the scene opens, before anything is bought.
        m_SceneShotDue = false;
        Shot("decoration");
    }
    if (m_Purchase) {
        ResolvePurchase();
        m_SceneActedAt = pNow;
        return;
    }
    if (BuyDecoration(pGm, pNow)) {
        m_SceneActedAt = pNow;
        m_SceneSettledSince = -1;
        return;
    }
    if (TapButton("LeaveSceneBtn")) return;
    if (pNow - m_SceneActedAt > kSceneStallSeconds) End(1, "the decoration scene could not be left");
}

bool Autoplayer::BuyDecoration(GameManager& pGm, float /*pNow*/) {
    if (!pGm.UiControl) return false;
    std::vector<GameUnlockModelBtn*> buttons;
    for (const auto& h : pGm.UiControl->AllModelBtns) {
        if (GameUnlockModelBtn* b = h.get(); b != nullptr && b->CurModelGld) buttons.push_back(b);
    }
    // A video offer that can play is looked at once and taken by the seeded choice.
    NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
    if (ads != nullptr && ads->IsRvReady()) {
        for (GameUnlockModelBtn* b : buttons) {
            NuvAds::NuvAdsBtnRv* rv = b->RvBtn.get();
            if (rv == nullptr || !CanTap(rv)) continue;
            if (std::find(m_SeenVideoOffers.begin(), m_SeenVideoOffers.end(), rv->RvKey) !=
                m_SeenVideoOffers.end())
                continue;
            m_SeenVideoOffers.push_back(rv->RvKey);
            if (!std::bernoulli_distribution(m_Settings.offerVideos)(m_Choices)) continue;
            const Purchase p{b->SelfGroup, b->CurModelGld->ModelPrefab, 0, true};
            if (TapButton(rv)) {
                m_Purchase = p;
                return true;
            }
        }
    }
    // Coins: the hand points at a price the coins cover.
    for (GameUnlockModelBtn* b : buttons) {
        NuvCommButtonView* buy = BuyButtonOf(b);
        if (!b->CanBuyByCoin || !CanTap(buy)) continue;
        const Purchase p{b->SelfGroup, b->CurModelGld->ModelPrefab, b->CurModelGld->Price, false};
        if (TapButton(buy)) {
            m_Purchase = p;
            return true;
        }
    }
    return false;
}

void Autoplayer::ResolvePurchase() {
    const Purchase p = *m_Purchase;
    m_Purchase.reset();
    ModelGld probe;
    probe.ModelPrefab = p.model;
    if (!GameData::Instance().IsModelUnlocked(probe)) {
        oto::Debug::Log("Autoplay: " + p.model + " was not bought" +
                        (p.byVideo ? " (the video did not pay)" : ""));
        return;
    }
    AutoplayDecorationRecord record;
    record.level = m_Report.levels.empty() ? 0 : m_Report.levels.back().level;
    record.group = p.group;
    record.model = p.model;
    record.by = p.byVideo ? "video" : "coins";
    record.coins = p.byVideo ? 0 : p.price;
    m_Report.decorations.push_back(record);
    oto::Debug::Log("Autoplay: bought " + p.model + " by " + record.by);
    Shot("decoration_" + p.model);
}

bool Autoplayer::HandleVipOffer(GameManager& pGm) {
    NuvCommButtonView* take = Named("VipStartBtn");
    if (!CanTap(take)) return false;
    if (m_VipDecidedLevel != pGm.CurPlayLevel) {
        m_VipDecidedLevel = pGm.CurPlayLevel;
        m_VipTake = std::bernoulli_distribution(m_Settings.vipVideos)(m_Choices);
        oto::Debug::Log(std::string("Autoplay: ") + (m_VipTake ? "takes" : "declines") + " the VIP offer");
    }
    // Taking it plays its video, which starts the level (as an ordinary one without a video).
    return m_VipTake ? TapButton(take) : TapButton("VipAbandonBtn");
}
