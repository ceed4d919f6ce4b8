/*
 * Fills the scene's overlay from GameData: certificates and decoration buttons are created in
 * Start, the day markers on the first UpdateMainLeveItems and then reused. Decoration state
 * travels both ways between this class and its buttons. Each button's UpdateUis works out the
 * model on offer and its RvLock, PromoteUnlockModelBtn reads both to choose one group, and the
 * static m_UnlockModelBtn carries that choice into the next UpdateUis. A promotion therefore needs
 * buttons refreshed before it, and shows on them only after another refresh.
 */
#include "src/hud/GameUiControl.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/data/NuvKeys.h"
#include "src/frame/NuvEvents.h"
#include "src/hud/GameCertificationUiItem.h"
#include "src/hud/GameMainLevelItem.h"
#include "src/hud/GameUnlockModelBtn.h"

namespace {

constexpr const char* kShowUnlockModelBtnTipKey = "ShowUnlockModelBtnTip";

}  // namespace

void GameUiControl::Fields(oto::FieldReader& r) {
    r("LevelItemParent", LevelItemParent)("m_MaxLevelNumInGroup", m_MaxLevelNumInGroup)("DayText", DayText);
    r("UnlockModelBtnParent", UnlockModelBtnParent)("UnlockModelRoot", UnlockModelRoot);
    r("UnlockModelTips", UnlockModelTips)("UnlockModelBtnTip", UnlockModelBtnTip);
    r("InEarFinishedParticle", InEarFinishedParticle)("OutEarFinishedParticle", OutEarFinishedParticle);
    r("StartUi", StartUi)("VipPanelAnim", VipPanelAnim)("VipMoneyParticles", VipMoneyParticles);
    r("VipAbandonUi", VipAbandonUi)("VipRewardText", VipRewardText)("BannerShieldUi", BannerShieldUi);
    r("CertUiParent", CertUiParent)("ModelRoot", ModelRoot);
}

void GameUiControl::Awake() {
    // Before the game manager's first frame creates the placed models.
    if (ModelRoot) GameData::Instance().SetModelRoot(ModelRoot.get());
}

void GameUiControl::Start() {
    GameData& data = GameData::Instance();
    oto::Debug::Log("XXX 当前医师等级 " + std::to_string(data.CurDoctorLevel()));
    for (int lv = 1; lv <= GameData::MaxDoctorLevel; ++lv) CreateCertUis(lv);
    InitUnlockModelBtns();
    if (BannerShieldUi) BannerShieldUi->SetActive(false);
    // Each Add here is paired with a Remove in OnDestroy; a handler left registered would be
    // called on a destroyed component.
    NuvEvents::BannerShowEvent.Add(this, &GameUiControl::OnBannerShow);
    NuvEvents::BannerClosedEvent.Add(this, &GameUiControl::OnBannerClosed);
}

void GameUiControl::OnDestroy() {
    NuvEvents::BannerShowEvent.Remove(this, &GameUiControl::OnBannerShow);
    NuvEvents::BannerClosedEvent.Remove(this, &GameUiControl::OnBannerClosed);
}

void GameUiControl::OnBannerShow() {
    if (oto::Application::platform() != oto::RuntimePlatform::IPhonePlayer || !BannerShieldUi) return;
    const float width = static_cast<float>(oto::Screen::width());
    if (width <= 0) return;
    // The limit is about 1.94: a 1170 x 2532 screen gives 2.16 and gets the shield, a 750 x 1334
    // one gives 1.78 and does not.
    if (static_cast<float>(oto::Screen::height()) / width > kTallScreenRatio) BannerShieldUi->SetActive(true);
}

void GameUiControl::OnBannerClosed() {
    if (BannerShieldUi) BannerShieldUi->SetActive(false);
}

void GameUiControl::CreateCertUis(int pLv) {
    if (GameCertificationUiItem* item =
            GameCertificationUiItem::Create(pLv, CertUiParent ? CertUiParent->transform() : nullptr)) {
        // Only items that were really created are stored, so a failed one shifts the positions
        // after it; find an item by its level through GetCertificationItem, not by index.
        AllCertItems.emplace_back(item);
    }
}

GameCertificationUiItem* GameUiControl::GetCertificationItem(int pLv) const {
    for (const auto& h : AllCertItems) {
        if (GameCertificationUiItem* item = h.get(); item != nullptr && item->Level() == pLv) return item;
    }
    return nullptr;
}

void GameUiControl::UpdateMainLeveItems() {
    // The markers are created once and kept; later calls only hand them new rows.
    if (AllLevelItem.empty()) {
        for (int i = 0; i < m_MaxLevelNumInGroup; ++i) {
            if (GameMainLevelItem* item =
                    GameMainLevelItem::Create(LevelItemParent ? LevelItemParent->transform() : nullptr)) {
                AllLevelItem.emplace_back(item);
            }
        }
    }
    GameData& data = GameData::Instance();
    const int curLevel = data.GameCurLevel();
    const GameData::LevelPtr g = data.GetGldByLevel(curLevel);
    std::vector<GameData::LevelPtr> rows;
    if (g->Level > data.MaxLevel()) {
        // Past the table its rows are reused; the bar shows the made-up day's five levels.
        const GameData::LevelPtr m = data.GetGldByLevel(data.MaxLevel());
        // Counts on from the table's last row, five levels for each further group. If the table
        // ends at level 40 in group 8 and the current row is in group 10, last is 40 + 5 * 2 = 50
        // and the bar shows levels 46 to 50.
        const int last = m->Level + kMadeUpDayLevels * (g->Group - m->Group);
        for (int lv = last - kMadeUpDayLevels + 1; lv <= last; ++lv) rows.push_back(data.GetGldByLevel(lv));
    } else if (const auto day = data.AllBigLevelDic.find(g->Group); day != data.AllBigLevelDic.end()) {
        rows = day->second;
    }
    CurActiveIndex = 0;
    for (std::size_t a = 0; a < AllLevelItem.size(); ++a) {
        GameMainLevelItem* item = AllLevelItem[a].get();
        if (item == nullptr) continue;
        // A marker past the end of the day's rows gets null and hides: five rows on six markers
        // leave the last one hidden.
        const GameData::LevelPtr row = a < rows.size() ? rows[a] : nullptr;
        item->UpdateUi(row);
        if (row && row->Level == curLevel) {
            CurActiveIndex = static_cast<int>(a) + 1;
            item->SetCurrent(true);
        }
    }
    if (DayText) DayText->SetText(GameLocalization::Format("txt_day_red", g->Group));
}

void GameUiControl::InitUnlockModelBtns() {
    for (const auto& [group, models] : GameData::Instance().AllModelDic) {
        if (GameUnlockModelBtn* btn = GameUnlockModelBtn::Create(
                group, UnlockModelBtnParent ? UnlockModelBtnParent->transform() : nullptr)) {
            AllModelBtns.emplace_back(btn);
        }
    }
    ChangeUnlockModelBtn();
}

std::vector<GameUnlockModelBtn*> GameUiControl::OfferingModelBtns() const {
    // A complete group has nothing to sell, so it takes no part in the promotion.
    std::vector<GameUnlockModelBtn*> offers;
    for (const auto& h : AllModelBtns) {
        if (GameUnlockModelBtn* btn = h.get(); btn != nullptr && btn->CurModelGld) offers.push_back(btn);
    }
    return offers;
}

void GameUiControl::ChangeUnlockModelBtn() {
    const auto count = static_cast<int>(OfferingModelBtns().size());
    // With no offers the pick is 0, which PromoteUnlockModelBtn turns down as out of range after
    // it has cleared the old group.
    PromoteUnlockModelBtn(count > 0 ? static_cast<std::size_t>(oto::Random::Range(0, count)) : 0);
    // The buttons show what they now sell: a price left on a button that sells by video could
    // not be bought.
    for (GameUnlockModelBtn* btn : OfferingModelBtns()) btn->UpdateUis();
}

// Walks the offers in button order and stops at the first one that settles the promotion. An
// unaffordable pick keeps it when the walk reaches it. With 500 coins, prices of 800 and 300 and
// pick 1, the first button is too dear and the pick costs less than 500, so the first button is
// locked to video and its group is promoted instead.
void GameUiControl::PromoteUnlockModelBtn(std::size_t pPick) {
    const std::vector<GameUnlockModelBtn*> offers = OfferingModelBtns();
    m_UnlockModelBtn.clear();
    if (pPick >= offers.size()) return;
    GameUnlockModelBtn* promoted = offers[pPick];
    m_UnlockModelBtn = promoted->SelfGroup;
    const int gold = NuvKeys::GetCurrency(NuvKeys::GoldKey);
    for (GameUnlockModelBtn* btn : offers) {
        ModelGld& row = *btn->CurModelGld;
        if (gold < row.Price) {
            if (btn == promoted) return;
            // An affordable pick hands the promotion to the first unaffordable button.
            if (promoted != nullptr && promoted->CurModelGld->Price < gold) row.RvLock = true;
            // RvLock may still be set from the button's last UpdateUis, so an unaffordable button
            // that is already locked and stands ahead of the pick takes the promotion from it. The
            // next UpdateUis works RvLock out afresh; what lasts is the group name stored here.
            if (row.RvLock) {
                m_UnlockModelBtn = btn->SelfGroup;
                return;
            }
        } else if (btn == promoted) {
            // The walk has reached a pick the player can pay for, so it loses the promotion. From
            // here on only an unaffordable row whose RvLock is already set can take it.
            promoted = nullptr;
            m_UnlockModelBtn.clear();
        }
    }
}

void GameUiControl::ResetUnlockModelBtns() {
    for (const auto& h : AllModelBtns) {
        if (GameUnlockModelBtn* btn = h.get()) {
            // Both counters must be zero before UpdateUis, which derives RvLock from them; the
            // promotion after the loop then reads the fresh values.
            btn->m_LockIndex = 0;
            btn->m_LockRVIndex = 0;
            btn->UpdateUis();
        }
    }
    ChangeUnlockModelBtn();
}

void GameUiControl::UpdateUnlockUis() {
    // CanBuyByCoin is as old as each button's last UpdateUis, so refresh the buttons first when
    // coins have changed. A model sold by video does not count, even if its price could be paid.
    const bool any = std::any_of(AllModelBtns.begin(), AllModelBtns.end(),
                                 [](const auto& h) { return h && h->CanBuyByCoin; });
    if (UnlockModelTips.size() > 0 && UnlockModelTips[0]) UnlockModelTips[0]->SetActive(any);
    if (UnlockModelTips.size() > 1 && UnlockModelTips[1]) UnlockModelTips[1]->SetActive(!any);
    if (UnlockModelBtnTip) {
        // The hint starts at level 4 and ends as soon as the preference exists, whatever its
        // value.
        UnlockModelBtnTip->SetActive(any && GameData::Instance().GameCurLevel() > 3 &&
                                     !oto::PlayerPrefs::HasKey(kShowUnlockModelBtnTipKey));
    }
}
