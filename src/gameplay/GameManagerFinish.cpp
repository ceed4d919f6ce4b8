// Level completion: tool finished, the level end, interstitials, skipping, the hand hint and
// the certificate effect.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/AdsItemData.h"
#include "src/data/GameData.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameCertificationUiItem.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/hud/GameUiControl.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/GameToolHandler.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvSoundManager.h"

using oto::NextFrame;
using oto::WaitForSeconds;
using oto::WaitUntil;

namespace {

// The match is exact and case-sensitive, so a channel must be spelled here just as the platform
// name is.
bool InList(const std::vector<std::string>& pList, const std::string& pName) {
    return std::find(pList.begin(), pList.end(), pName) != pList.end();
}

std::string Channel() {
    return NuvFramework::GlobalSettingData::Instance().CurPlatformName();
}

void PlaySound(const std::string& pPath, float pVolume) {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance())
        sound->PlaySound(pPath, SoundLayer::Main, false, nullptr, pVolume);
}

void PlayParticle(const oto::Handle<oto::ParticleSystem>& pParticle) {
    if (!pParticle) return;
    // The object may be inactive in the scene, so it is switched on before playing. It is not
    // switched off again here.
    pParticle->gameObject()->SetActive(true);
    pParticle->Play();
}

bool NoPopupOpen() {
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    // Without a dialog manager this counts as no popup open, so the waits built on it do not hang.
    return dialogs == nullptr || !dialogs->hasPopup();
}

}  // namespace

// Moves the shared completion particle over a world point by going through screen space: the main
// camera projects the point, and the camera that draws the particle turns it back into a world
// position. Without a main camera the particle plays where it stands.
void GameManager::PlayToolCompleteParticleAt(const oto::Vector3& pWorld) {
    oto::ParticleSystem* particle = ToolCompleteParticle.get();
    if (particle == nullptr) return;
    if (m_MainCam) {
        const oto::Vector3 screen = m_MainCam->WorldToScreenPoint(pWorld);
        oto::Transform* t = particle->transform();
        // The culling mask has one bit for each layer: a particle on layer 5 gives 1 << 5 = 32,
        // and the UI camera draws it if that bit is set.
        const int layerBit = 1 << particle->gameObject()->layer();
        if (m_UiCam && (m_UiCam->cullingMask & layerBit) != 0) {
            // A particle drawn by the UI camera: on the UI's plane under the same screen point.
            const oto::Vector3 ui = m_UiCam->ScreenToWorldPoint(screen);
            t->SetPosition({ui.x, ui.y, t->position().z});
        } else {
            // A particle of the game camera: under the same screen point, at its own distance.
            const float depth = std::max(m_MainCam->nearClipPlane + 0.1f,
                                         m_MainCam->transform()->InverseTransformPoint(t->position()).z);
            // The depth is kept at least 0.1 beyond the near plane, so a particle at or behind the
            // camera still lands in view. With a near plane of 0.3 and a local z of -2, it is
            // placed at 0.4.
            t->SetPosition(m_MainCam->ScreenToWorldPoint({screen.x, screen.y, depth}));
        }
    }
    PlayParticle(ToolCompleteParticle);
}

void GameManager::CheckAllFinished() {
    GameToolHandler* tool = CurrentTool();
    if (tool == nullptr || !tool->IsFinished()) return;
    PlayToolCompleteParticleAt(tool->transform()->position());
    PlaySound("_Sounds/end_photo2", 0.4f);
    // ProcessToolEffect is set while a completion sequence runs. Another call in that time repeats
    // the particle and the sound but does not advance the tools twice.
    if (!ProcessToolEffect) StartCoroutine(ProcessToolFinished());
}

// Locks the input, retires the finished tool and its icon, then picks one of three ways on: the
// next tool of the combination, the first tool of the next combination, or the level end. The
// first two show the new tool and give the input back; the level end hands over to
// ShowFinishEffect.
oto::Co GameManager::ProcessToolFinished() {
    // Each wait below can outlast the level. The serial taken here is compared after it, so an old
    // run stops before it touches the tools of a newly prepared level.
    const int serial = m_LevelSerial;
    GameVibrationTool::ShakeSuccess();
    ProcessToolEffect = true;
    SetUiInput(false);
    co_await WaitForSeconds{1.0f};
    if (IsStale(serial)) co_return;

    // With the full bar the icons span all combinations and m_ToolUiIndex runs on; otherwise the
    // icons belong to the current combination and m_ToolIndex fits. After a first combination of
    // two tools, the next tool has m_ToolIndex 0 but m_ToolUiIndex 2.
    if (GameToolUiHandler* icon = IconAt(UseFullToolUis ? m_ToolUiIndex : m_ToolIndex))
        icon->ProcessFinished();
    GameToolHandler* finished = CurrentTool();
    if (finished != nullptr) finished->Hide(0);
    co_await WaitForSeconds{0.5f};
    if (IsStale(serial)) co_return;

    if (InList(StaticPageAdsPlatforms, Channel()) && !FirstToolFinished) {
        // Set even when the level turns out too short for an ad, so the question is asked once
        // until the flag is cleared. A level with a single icon and a single combination gets no
        // interstitial here.
        FirstToolFinished = true;
        if (CurCombUiHandlers.size() > 1 || CombList.size() > 1) ShowFullScreenAds("FirstToolFinished", true);
    }
    finished = CurrentTool();
    // Must be worked out before the indices move on, because CurrentTool then means the next tool.
    // If the handler is gone, the side noted for the first tool stands in.
    const bool finishedOnEar = finished != nullptr ? IsOnEar(finished->CurTool) : m_FirstToolOnEar;

    // ToolAt gives null past the last tool of a combination, which is how its end is recognised.
    if (ToolAt(m_CombIndex, m_ToolIndex + 1) != nullptr) {
        const int from = UseFullToolUis ? m_ToolUiIndex : m_ToolIndex;
        if (GameToolUiHandler* icon = IconAt(from)) icon->SetSelectStatus(false);
        if (GameToolUiHandler* icon = IconAt(from + 1)) icon->SetSelectStatus(true);
        m_ToolIndex += 1;
        m_ToolUiIndex += 1;
        co_await WaitForSeconds{0.3f};
        if (IsStale(serial)) co_return;
    } else {
        m_ToolIndex = 0;
        m_CombIndex += 1;
        m_ToolUiIndex += 1;
        if (m_CombIndex >= static_cast<int>(CombList.size())) {
            GameData& data = GameData::Instance();
            // A positive VIP reward replaces the level's gold, it is not added: with 200 and 80
            // the reward is 200. Without level data and VIP reward it is 0.
            const int reward =
                data.VipRewardValue > 0 ? data.VipRewardValue : (m_CurGld ? m_CurGld->GoldReward : 0);
            data.AddLevelReward(CurPlayLevel, reward);
            // Earned now: owed until the level-finished screen pays, even across a stop.
            data.MarkLevelRewardOwed(CurPlayLevel);
            if (CurPlayLevel <= 105 && m_CurGld) {
                const int index = UiControl ? UiControl->CurActiveIndex : 0;
                // PlayedTimeInLevel is used as a start time here, not as a duration: a clock of
                // 95.6 and a start of 30.2 are reported as 65 seconds.
                const long playTime = std::lround(oto::Time::time() - PlayedTimeInLevel);
                SendEventByDic("Finish_day" + std::to_string(m_CurGld->Group) + "_" + std::to_string(index) +
                                   "_Lv" + std::to_string(CurPlayLevel),
                               {{"Play_time", std::to_string(playTime)}, {"Money", std::to_string(reward)}});
            }
            // Comes after the reward and the event, which are both booked under the level just
            // played.
            MoveToNextLevel();
            StartCoroutine(ShowFinishEffect(finishedOnEar));
            ProcessToolEffect = false;
            co_return;
        }
        if (UseFullToolUis) {
            // m_ToolUiIndex has already moved on, so the icon to deselect is the one before it.
            if (GameToolUiHandler* icon = IconAt(m_ToolUiIndex - 1)) icon->SetSelectStatus(false);
            if (GameToolUiHandler* icon = IconAt(m_ToolUiIndex)) icon->SetSelectStatus(true);
        } else {
            InitTopToolUis();
            if (GameToolUiHandler* icon = IconAt(0)) icon->SetSelectStatus(true);
        }
    }

    // From the outer ear to a canal tool: the camera moves in first.
    GameToolHandler* next = CurrentTool();
    if (finishedOnEar && next != nullptr && !IsOnEar(next->CurTool)) {
        co_await NextFrame{};
        if (IsStale(serial)) co_return;
        co_await MoveCameraInEar();
        if (IsStale(serial)) co_return;
    }

    // Fetched again because the camera move takes several frames. The input returns only after the
    // tool has had 0.3 seconds to appear.
    if (GameToolHandler* tool = CurrentTool()) tool->Show(0);
    co_await WaitForSeconds{0.3f};
    if (IsStale(serial)) co_return;
    SetUiInput(true);
    ProcessToolEffect = false;
}

// Runs the level end from the particles to the next level: interstitial, finished popup, selection
// of the new level, queued unlock popups, certificate, and the decoration scene if a day has
// ended. Progress must already have moved on, since the new level is taken from GameCurLevel.
oto::Co GameManager::ShowFinishEffect(bool pOnEar) {
    SetUiInput(false);
    curStatus = GameStatus::End;
    SetPagePlace("Level{0}_After_Level", GameData::Instance().GameCurLevel());
    PlaySound("_Sounds/chimes_magical_bells_06", 1.0f);
    if (UiControl)
        PlayParticle(pOnEar ? UiControl->OutEarFinishedParticle : UiControl->InEarFinishedParticle);
    co_await WaitForSeconds{1.0f};

    PlaySound("_Sounds/end_game", 1.0f);
    PlayParticle(FinishParticle);
    StopHandTipAnim();
    co_await WaitForSeconds{1.0f};

    oto::Physics::gravity = {0, -10.8f, 0};
    // Cleared first, so a positive value after the call can only come from an ad started by it,
    // not from an earlier one.
    waitFullScreenTimer = -1;
    if (!InList(StaticPageAdsPlatforms, Channel())) {
        ShowFullScreenAds("LevelChanged", false);
        if (waitFullScreenTimer > 0) {
            SetUiInput(true);
            co_await WaitUntil{[this] { return waitFullScreenTimer <= 0; }};
        }
    }

    SetUiInput(false);
    NuvEvents::SetCanvasAlpha("Gold", true, 1.0f, 0.2f);
    SetUiInput(true);
    OpenPopup("GameFinshedPopup");
    // Both conditions are needed: between two queued popups none is open for a moment, and the
    // queue alone is empty while the last one still shows.
    co_await WaitUntil{[this] { return NoPopupOpen() && m_PopQue.empty(); }};

    // Read before the new level is selected, because m_CurGld then describes that level and the
    // day change could no longer be detected.
    const int oldDay = m_CurGld ? m_CurGld->Group : 0;
    OnSelectLevelEvent(GameData::Instance().GameCurLevel());
    // Holds for one level only: with m_AdEnableLevel at 1, banners and feed ads are switched on
    // when level 2 is selected.
    if (CurPlayLevel == m_AdEnableLevel + 1) {
        if (NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance()) {
            ads->ShouldShowBanner = true;
            ads->EnableFeedAds = true;
        }
        GameAnalysicTool::SendRequesetBannerEvent("Level_" + std::to_string(CurPlayLevel));
    }
    co_await NextFrame{};
    if (UiControl) {
        UiControl->ResetUnlockModelBtns();
        UiControl->UpdateUnlockUis();
    }

    GameData& data = GameData::Instance();
    if (data.CurUnlockSkin) {
        SetUiInput(false);
        // The request can be cleared during this wait, so it is tested again before it is queued.
        co_await WaitForSeconds{0.1f};
        SetUiInput(true);
        // Shown once: the request lives only until its screen is queued.
        if (data.CurUnlockSkin) AddPop(*data.CurUnlockSkin);
        data.CurUnlockSkin.reset();
        co_await NextFrame{};
    }
    bool dayEnded = false;
    if (data.CuraDayPop) {
        AddPop(*data.CuraDayPop);
        data.CuraDayPop.reset();
        // Remembered separately because the request is reset here, while the move to the
        // decoration scene waits for the popups to close.
        dayEnded = true;
    }
    co_await WaitUntil{[this] { return NoPopupOpen() && m_PopQue.empty(); }};

    // Leaving day 2 for day 3 tries an interstitial; leaving day 1 does not. The time rule in
    // ShowFullScreenAds still applies, so an ad shown shortly before blocks this one.
    if (oldDay > 1 && m_CurGld && oldDay != m_CurGld->Group) ShowFullScreenAds("LevelChanged", false);
    if (GameData::Instance().CurUnlockCert > 0) co_await ShowUnlockCertEffect();
    if (dayEnded) {
        // Set before the camera moves, as the decoration button does, so a tap on that button
        // meanwhile is ignored.
        curStatus = GameStatus::SceneView;
        co_await StartUnlockScene(GameCameraPoses::Get(GameCameraPoseId::Decoration).tweenSeconds);
    }
}

// Needs a level above 1 and more than FullScreenAdsDuration since the last ad: at 30, a time of
// exactly 30 is refused. A refusal here is silent; FV_show_fail is sent only when an ad was due
// but none was ready. A channel in the page list never falls back to the other ad kind.
void GameManager::ShowFullScreenAds(const std::string& pKey, bool /*pIsChangeTool*/) {
    if (CurPlayLevel <= 1 || FuScAdsTime <= static_cast<float>(FullScreenAdsDuration)) return;
    auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance();
    if (analysis != nullptr) analysis->CurFullScreenAdPlace = pKey;
    const std::string channel = Channel();
    NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
    if (InList(PageAdsPlatforms, channel)) {
        if (ads != nullptr && ads->IsPageAdsReady()) {
            GameAnalysicTool::SendFuScPlayEvent();
            ads->ShowPageAds();
            FuScAdsTime = 0;
            // This value tells ShowFinishEffect whether to wait: 30 makes it wait for the ad to
            // end, 0 lets it carry on at once.
            waitFullScreenTimer = InList(ToponAdsPlatforms, channel) ? 30.0f : 0.0f;
            return;
        }
    } else if (ads != nullptr && ads->IsFuScAdsReady()) {
        GameAnalysicTool::SendFuScPlayEvent();
        ads->ShowFullScreenAds(std::make_shared<AdsItemData>(pKey, 1));
        waitFullScreenTimer = 30;
        FuScAdsTime = 0;
        return;
    }
    SendEventByDic("FV_show_fail",
                   {{"Position", analysis != nullptr ? analysis->CurFullScreenAdPlace : pKey}});
}

void GameManager::OnRvResultEvent(const std::shared_ptr<AdsItemData>& /*pItem*/, bool pReward) {
    if (!pReward) return;
    FuScAdsTime = 0;
    // A watched video lengthens the gap to the next interstitial from 30 to 45; closing an
    // interstitial sets it back to 30.
    FullScreenAdsDuration = FullScreenAdsDurationWithRV;
}

// The reward flag does not matter for an interstitial: either result is handled as a closed ad.
void GameManager::OnFullScreenAdsReward(const std::shared_ptr<AdsItemData>& /*pItem*/, bool /*pReward*/) {
    OnPageAdsClosed();
}

void GameManager::OnPageAdsClosed() {
    // Any value of 0 or less releases the wait in ShowFinishEffect.
    waitFullScreenTimer = -1;
    FuScAdsTime = 0;
    FullScreenAdsDuration = FullScreenAdsDurationWithFV;
}

void GameManager::OnSkipRvResultEvent(bool pReward) {
    if (!pReward) return;
    GameData::Instance().HaveWatchedRv = true;
    if (SkipRvImage) SkipRvImage->SetActive(false);
    // The level is advanced first, so GameCurLevel below gives the new one. ProcessToolFinished is
    // not involved, so its reward booking does not happen for a skipped level.
    MoveToNextLevel();
    OnSelectLevelEvent(GameData::Instance().GameCurLevel());
}

// Starts from a stopped and hidden hand, so two tweens never pull at it. Press shows the hand at
// once and ignores the delay; Circle8 shows nothing and leaves it hidden.
void GameManager::PlayHandTipAnim(float pDelayTime) {
    StopHandTipAnim();
    oto::Animator* hand = UiHandTipAnim.get();
    if (hand == nullptr) return;
    oto::Transform* handParent = hand->transform()->parent();
    oto::Handle<oto::GameObject> parentObject = handParent != nullptr ? handParent->gameObject() : nullptr;
    oto::Handle<oto::GameObject> tipImage = TipImages.empty() ? nullptr : TipImages[0];
    // Captures handles because it may run only after the delay, when the objects can already be
    // gone.
    auto reveal = [parentObject, tipImage] {
        if (parentObject) parentObject->SetActive(true);
        if (tipImage) tipImage->SetActive(false);
    };
    oto::Transform* t = hand->transform();
    switch (HandType) {
        case HandTipType::Press:
            reveal();
            hand->Play("press");
            break;
        case HandTipType::UpDown:
        case HandTipType::DownUp: {
            // UpDown goes from 150 to -50 in 1 second, DownUp from -50 to 150 in 4.
            const bool up = HandType == HandTipType::UpDown;
            const oto::Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, up ? 150.0f : -50.0f, p.z});
            // Loops until StopHandTipAnim kills it. Revealing in OnStart keeps the hand hidden
            // during the delay instead of showing it frozen at its start.
            oto::DOLocalMoveY(t, up ? -50.0f : 150.0f, up ? 1.0f : 4.0f)
                .SetDelay(pDelayTime)
                .SetLoops(-1)
                .OnStart(reveal);
            break;
        }
        case HandTipType::Circle8:
            break;
    }
}

void GameManager::StopHandTipAnim() {
    oto::Animator* hand = UiHandTipAnim.get();
    if (hand == nullptr) return;
    // The tween must go as well as the hand: one still in its delay would show the parent again
    // when it starts.
    oto::DOKill(hand->transform());
    if (oto::Transform* parent = hand->transform()->parent()) parent->gameObject()->SetActive(false);
}

// Shows the pending certificate once, with the input off for about 2.1 seconds. Without a matching
// item only the waits run.
oto::Co GameManager::ShowUnlockCertEffect() {
    SetUiInput(false);
    co_await WaitForSeconds{0.1f};
    GameData& data = GameData::Instance();
    oto::Handle<GameCertificationUiItem> item =
        UiControl ? UiControl->GetCertificationItem(data.CurUnlockCert) : nullptr;
    // Cleared once the item has been looked up, so the callers' check for a value above 0 does not
    // show it again.
    data.CurUnlockCert = 0;
    if (item) PlayToolCompleteParticleAt(item->transform()->position());
    co_await WaitForSeconds{1.0f};
    // Tested again because the item can be destroyed during the wait.
    if (item) item->ProcessUnlock();
    co_await WaitForSeconds{1.0f};
    SetUiInput(true);
}
