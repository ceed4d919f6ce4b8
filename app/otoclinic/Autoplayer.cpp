#include "Autoplayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "AutoplayEyes.h"
#include "AutoplayScreens.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/ads/NuvAdsManager.h"
#include "src/data/CertificateData.h"
#include "src/data/GameData.h"
#include "src/data/NuvKeys.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/gameplay/GameOperationControl.h"
#include "src/screens/GameUnlockPopSkin.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/tools/GameToolHandler.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"

using NuvFramework::NuvCommButtonView;

namespace {

// Seconds between two taps on buttons, so that a screen's show animation can finish and a
// press is never taken for a double tap.
constexpr float kButtonPause = 0.6f;
// How long the game may stay where the autoplayer cannot act (no start button, a popup it cannot
// close) before the run is given up.
constexpr float kStallSeconds = 60.0f;
// A tool is pictured this long after it came in, once its fly-in is over.
constexpr float kShotInDelay = 0.5f;
// The end of a level goes on for a while after the next level is prepared (queued screens, the
// certificate, the decoration scene at a day end); the start panel counts as ready once it has
// been quiet this long.
constexpr float kSettleSeconds = 1.2f;

// Buttons that close a screen without a video, best first.
constexpr std::array<std::string_view, 12> kPopupButtons{
    "AgreeBtn", "ClaimBtn", "CompleteBtn", "CompleteBtn2", "ContinueBtn", "YesBtn",
    "OkBtn",    "CloseBtn", "BaseClosePop", "GrayBtn",     "GrayBgBtn",   "ContinueBtn2"};
// A button tapped this often on one screen without the screen going on is passed over: the
// screen does not take it yet (a background that closes only once the screen allows it).
constexpr int kTapsPerButton = 4;
// The chance that the player, looking into the tool cabinet, tries another of the skins shown,
// and that it opens the cabinet from the interface before a level.
constexpr float kSkinChance = 0.5f;
constexpr float kCabinetChance = 0.25f;

bool IsUnder(oto::GameObject* pChild, const oto::GameObject* pParent) {
    for (oto::Transform* t = pChild != nullptr ? pChild->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (t->gameObject() == pParent) return true;
    }
    return false;
}

// The middle of a button on the screen, when a press there would reach it.
std::optional<oto::Vector2> ButtonPoint(NuvCommButtonView* pButton) {
    oto::EventSystem* es = oto::EventSystem::current();
    auto* rect = pButton->GetComponent<oto::RectTransform>();
    if (es == nullptr || rect == nullptr || !pButton->isActiveAndEnabled()) return std::nullopt;
    oto::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const oto::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const oto::RaycastResult top = es->RaycastTop(middle);
    if (!top.isValid() || !IsUnder(top.gameObject.get(), pButton->gameObject())) return std::nullopt;
    return middle;
}

// A press at the point lands on the touch surface, not on a button, a hint or a screen.
bool OnTouchSurface(const oto::Vector2& pPoint, const GameOperationControl* pSurface) {
    oto::EventSystem* es = oto::EventSystem::current();
    if (es == nullptr) return false;
    const oto::RaycastResult top = es->RaycastTop(pPoint);
    if (!top.isValid()) return false;
    if (pSurface != nullptr) return IsUnder(top.gameObject.get(), pSurface->gameObject());
    return top.gameObject->GetComponentInParent<NuvCommButtonView>() == nullptr;
}

bool IsVideoButton(std::string_view pName) { return pName.find("Rv") != std::string_view::npos; }

// The screen's background, which a person taps only when nothing else comes.
bool IsBackground(std::string_view pName) { return pName == "GrayBgBtn" || pName == "GrayBtn"; }

// The skin a tool came in, from its skin model's name ("{tool}_{index:D3}" and the copy's
// "(Clone)"); 0 when it has none.
int SkinOf(const GameToolHandler* pTool) {
    const oto::GameObject* root = pTool->PrefabRoot.get();
    if (root == nullptr || root->transform()->childCount() == 0) return 0;
    std::string name = root->transform()->GetChild(0)->gameObject()->name();
    const size_t clone = name.find("(Clone)");
    if (clone != std::string::npos) name.erase(clone);
    const size_t bar = name.rfind('_');
    if (bar == std::string::npos || bar + 1 >= name.size()) return 0;
    int index = 0;
    for (size_t i = bar + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        index = index * 10 + (name[i] - '0');
    }
    return index;
}

// A screen's name: its template's, without the copy's "(Clone)".
std::string PopupName(const NuvFramework::NuvPopupBase* pPopup) {
    std::string name = pPopup->gameObject()->name();
    const std::string clone = "(Clone)";
    if (name.size() > clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0) {
        name.erase(name.size() - clone.size());
    }
    return name;
}

// The camera has stopped moving when it stays within this distance from frame to frame.
constexpr float kStillDistance = 0.002f;
// A tool's picture waits until the camera has been still this long.
constexpr float kStillSeconds = 0.15f;

}  // namespace

Autoplayer::Autoplayer(AutoplaySettings pSettings) : m_Settings(std::move(pSettings)), m_Choices(m_Settings.seed) {
    if (!m_Settings.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_Settings.shotsDir, ec);
        if (ec) oto::Debug::LogError("Autoplay: the picture folder " + m_Settings.shotsDir + " cannot be made");
    }
}

void Autoplayer::Tick() {
    if (m_Done) return;
    const float now = oto::Time::time();
    if (m_Tapping) {
        m_Finger.Lift();
        m_Tapping = false;
        return;
    }
    if (m_WipeStage == WipeStage::Wiped) {
        End(m_ExitCode, "");
        return;
    }
    TrackScreens();
    if (HandleAd(now)) return;
    GameManager* gm = GameManager::Instance();
    const int status = gm != nullptr ? static_cast<int>(gm->curStatus) : -1;
    if (status != m_Status) {
        m_Status = status;
        m_StatusSince = now;
        m_SceneShotDue = gm != nullptr && gm->curStatus == GameStatus::SceneView;
    }
    if (gm == nullptr || gm->curStatus != GameStatus::Prepare || !gm->m_PopQue.empty() ||
        oto::EventSystem::current() == nullptr ||
        (NuvFramework::NuvDialogManager::Instance() != nullptr && NuvFramework::NuvDialogManager::Instance()->hasPopup())) {
        m_QuietSince = now;
    }
    const bool playing = gm != nullptr && gm->curStatus == GameStatus::Play;
    // In play the finger belongs to the tool; popups are looked for only between strokes.
    if (!playing || !m_Finger.isDown()) {
        if (HandlePopups(now)) return;
    }
    if (gm == nullptr) {
        if (now - m_StatusSince > kStallSeconds) End(1, "the game scene never became ready");
        return;
    }
    if (m_InLevel && !m_LevelEnded && now - m_LevelStart > m_Settings.levelSeconds) {
        const AutoplayLevelRecord& r = m_Report.levels.back();
        End(1, "level " + std::to_string(r.level) + " did not finish within " +
                   std::to_string(static_cast<int>(m_Settings.levelSeconds)) + " s of game time" +
                   (r.tools.empty() ? std::string(" (no tool came in)")
                                    : " (tool " + r.tools.back() + ", " + std::to_string(m_ToolFinished) + " of " +
                                          std::to_string(m_ToolTotal) + " obstacles done)"));
        return;
    }
    switch (gm->curStatus) {
        case GameStatus::Prepare:
            HandlePrepare(*gm, now);
            break;
        case GameStatus::Play:
            HandlePlay(*gm, now);
            break;
        case GameStatus::SceneView:
            HandleSceneView(*gm, now);
            break;
        case GameStatus::End:
            m_Finger.Lift();
            if (m_InLevel && !m_LevelEnded) CloseLevel(true, now);
            if (now - m_StatusSince > kStallSeconds) End(1, "the end of the level never came to the next one");
            break;
        default:
            m_Finger.Lift();
            if (now - m_StatusSince > kStallSeconds) {
                End(1, "the game stayed in state " + std::to_string(static_cast<int>(gm->curStatus)) + " too long");
            }
            break;
    }
}

bool Autoplayer::HandleAd(float pNow) {
    if (!AutoplayAds::AdOnScreen()) {
        m_AdSince = -1;
        return false;
    }
    m_Finger.Lift();
    if (m_AdSince < 0) m_AdSince = pNow;
    // Nothing else can be done while the ad is up: the waits of the game do not count.
    m_StatusSince = m_PopupWaitSince = m_QuietSince = pNow;
    if (pNow - m_AdSince > kStallSeconds) {
        End(1, "an ad stayed on screen with nothing to close it");
        return true;
    }
    if (pNow < m_NextButtonAt) return true;
    if (const std::optional<oto::Vector2> point = AutoplayAds::TapPoint(m_Settings.adVideo)) {
        oto::Debug::Log("Autoplay: taps the ad's button");
        m_Finger.Tap(*point);
        m_Tapping = true;
        m_NextButtonAt = pNow + kButtonPause;
        m_LastTapAt = pNow;
    }
    return true;
}

bool Autoplayer::TakeVideoOffer(const std::vector<NuvCommButtonView*>& pButtons) {
    NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
    if (ads == nullptr || !ads->IsRvReady()) return false;
    for (NuvCommButtonView* b : pButtons) {
        auto* offer = dynamic_cast<NuvAds::NuvAdsBtnRv*>(b);
        if (offer == nullptr || !ButtonPoint(b)) continue;
        // Skipping a level is not playing it.
        if (offer->RvKey.find("SkipLevel") != std::string::npos) continue;
        const bool seen = std::any_of(m_SeenOffers.begin(), m_SeenOffers.end(),
                                      [b](const oto::Handle<NuvCommButtonView>& h) { return h.get() == b; });
        if (seen) continue;
        // Each offer is looked at once and taken by a seeded choice.
        m_SeenOffers.emplace_back(b);
        if (std::bernoulli_distribution(m_Settings.offerVideos)(m_Choices) && TapButton(b)) return true;
    }
    return false;
}

bool Autoplayer::PickSkin(NuvFramework::NuvPopupBase* pTop, const std::vector<NuvCommButtonView*>& pButtons) {
    auto* cabinet = dynamic_cast<GameUnlockPopup*>(pTop);
    if (cabinet == nullptr || cabinet->animating()) return false;
    const bool looked = std::any_of(m_SkinLooks.begin(), m_SkinLooks.end(),
                                    [cabinet](const oto::Handle<NuvFramework::NuvPopupBase>& h) { return h.get() == cabinet; });
    if (looked) return false;
    // Each visit to the cabinet, the player may try another skin of what is shown: a seeded
    // choice, like the videos.
    m_SkinLooks.emplace_back(cabinet);
    std::vector<GameUnlockPopSkin*> free;
    for (NuvCommButtonView* b : pButtons) {
        auto* skin = dynamic_cast<GameUnlockPopSkin*>(b);
        if (skin != nullptr && !skin->IsLocked && !skin->IsSelect && ButtonPoint(b)) free.push_back(skin);
    }
    if (free.empty() || !std::bernoulli_distribution(kSkinChance)(m_Choices)) return false;
    GameUnlockPopSkin* chosen = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(m_Choices)];
    const std::string combination = chosen->SelfType;
    const int index = chosen->SkinIndex;
    if (!TapButton(chosen)) return false;
    AutoplaySkinChoice choice{GameData::Instance().GameCurLevel(), combination, {}, index, oto::Time::time()};
    for (ToolType tool : GameData::Instance().GetToolsByComb(combination)) choice.tools.emplace_back(ToolTypeName(tool));
    m_Report.skinChoices.push_back(std::move(choice));
    return true;
}

void Autoplayer::TrackScreens() {
    // A certificate comes as the doctor's rank goes up, at the end of a day.
    const int rank = GameData::Instance().CurDoctorLevel();
    if (m_LastRank >= 0 && rank > m_LastRank) {
        const int level = m_Report.levels.empty() ? 0 : m_Report.levels.back().level;
        for (int n = m_LastRank + 1; n <= rank; ++n) m_Report.certificates.push_back({n, level, false});
    }
    m_LastRank = rank;
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    NuvFramework::NuvPopupBase* top = dialogs != nullptr && dialogs->hasPopup() ? dialogs->TopPopup() : nullptr;
    if (top != nullptr && !m_Report.levels.empty()) {
        const bool seen = std::any_of(m_SeenPopups.begin(), m_SeenPopups.end(),
                                      [top](const oto::Handle<NuvFramework::NuvPopupBase>& h) { return h.get() == top; });
        if (!seen) {
            m_SeenPopups.emplace_back(top);
            m_Report.levels.back().popups.push_back({PopupName(top), 0});
        }
    }
    const int gold = NuvKeys::GetCurrency(NuvKeys::GoldKey);
    // Coins that go in the decoration scene with no screen open are spent on decorations.
    GameManager* gm = GameManager::Instance();
    const bool spending = top == nullptr && gm != nullptr && gm->curStatus == GameStatus::SceneView;
    if (m_LastGold >= 0 && gold != m_LastGold && !spending && !m_Report.levels.empty() &&
        !m_Report.levels.back().popups.empty()) {
        AutoplayLevelRecord& record = m_Report.levels.back();
        AutoplayPopupRecord& last = record.popups.back();
        last.coins += gold - m_LastGold;
        if (last.name == "GameFinshedPopup" || last.name == "GameEndPopup") record.coinsPaid += gold - m_LastGold;
    }
    m_LastGold = gold;
}

void Autoplayer::ShotOfScreen(NuvFramework::NuvPopupBase* pPopup) {
    const bool pictured = std::any_of(m_PicturedPopups.begin(), m_PicturedPopups.end(),
                                      [pPopup](const oto::Handle<NuvFramework::NuvPopupBase>& h) { return h.get() == pPopup; });
    if (pictured) return;
    m_PicturedPopups.emplace_back(pPopup);
    Shot("screen_" + PopupName(pPopup));
}

bool Autoplayer::HandlePopups(float pNow) {
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    const bool popupOpen = dialogs != nullptr && dialogs->hasPopup();
    // The consent popup of the start may come before the dialog manager.
    if (!popupOpen) m_PopupWaitSince = pNow;
    if (!popupOpen && GameManager::Instance() != nullptr) return false;
    if (popupOpen && pNow - m_PopupWaitSince > kStallSeconds) {
        NuvFramework::NuvPopupBase* top = dialogs->TopPopup();
        End(1, "the screen " + (top != nullptr ? PopupName(top) : std::string("?")) +
                   " stayed open with no button a person could tap to go on");
        return true;
    }
    NuvFramework::NuvPopupBase* top = popupOpen ? dialogs->TopPopup() : nullptr;
    std::vector<NuvCommButtonView*> buttons;
    bool settled = false;
    if (top != nullptr) {
        buttons = top->gameObject()->GetComponentsInChildren<NuvCommButtonView>();
        bool button = false;
        bool background = false;
        for (NuvCommButtonView* b : buttons) {
            if (!ButtonPoint(b)) continue;
            (IsBackground(b->buttonName) ? background : button) = true;
        }
        // The screen is watched every frame, so that its settling is seen whenever it comes.
        if (m_Watch.DirtJustRested(top, pNow)) Shot("screen_" + PopupName(top) + "_dirt");
        settled = m_Watch.Settled(top, button, background, pNow);
    } else {
        m_Watch.Settled(nullptr, false, false, pNow);
    }
    if (pNow < m_NextButtonAt) return popupOpen;
    if (popupOpen) {
        m_Finger.Lift();
        if (top == nullptr) return true;
        // A person waits for a screen to settle before tapping it.
        if (!settled) return true;
        ShotOfScreen(top);
        if (m_WipeStage == WipeStage::TapWipe) {
            for (NuvCommButtonView* b : buttons) {
                if (b->buttonName == "NuvResetButton" && TapButton(b)) {
                    m_WipeStage = WipeStage::Wiped;
                    return true;
                }
            }
        }
        if (TakeVideoOffer(buttons)) return true;
        if (PickSkin(top, buttons)) return true;
        if (m_TapsPopup.get() != top) {
            m_TapsPopup = top;
            m_PopupTaps.clear();
        }
        const auto tapOnce = [this](NuvCommButtonView* b) {
            int& taps = m_PopupTaps[b];
            if (taps >= kTapsPerButton || !TapButton(b)) return false;
            ++taps;
            return true;
        };
        for (std::string_view name : kPopupButtons) {
            for (NuvCommButtonView* b : buttons) {
                if (b->buttonName == name && tapOnce(b)) return true;
            }
        }
        // A screen of its own kind: anything that closes or goes on, but never a video.
        for (NuvCommButtonView* b : buttons) {
            const std::string& n = b->buttonName;
            if (IsVideoButton(n)) continue;
            if ((n.find("Close") != std::string::npos || n.find("Continue") != std::string::npos ||
                 n.find("Complete") != std::string::npos || n.find("Claim") != std::string::npos) &&
                tapOnce(b)) {
                return true;
            }
        }
        return true;
    }
    return TapButton("AgreeBtn");
}

void Autoplayer::HandlePrepare(GameManager& pGm, float pNow) {
    m_Finger.Lift();
    if (m_InLevel) {
        // Back on the start panel without the level's end: it was left unfinished.
        if (!m_LevelEnded) CloseLevel(false, pNow);
        m_InLevel = false;
    }
    if (!pGm.m_PopQue.empty() || oto::EventSystem::current() == nullptr || pNow - m_QuietSince < kSettleSeconds) {
        return;
    }
    if (m_LevelsClosed >= m_Settings.levels) {
        if (HandleWipe(pNow)) return;
        End(m_ExitCode, m_ExitCode != 0 ? "a level was left unfinished" : "");
        return;
    }
    if (pNow < m_NextButtonAt) return;
    if (HandleTutorial(pNow) || HandleMenuTour()) return;
    // Now and then the player looks into the tool cabinet before a level (once per level).
    if (m_CabinetLookLevel != pGm.CurPlayLevel) {
        m_CabinetLookLevel = pGm.CurPlayLevel;
        if (std::bernoulli_distribution(kCabinetChance)(m_Choices) && TapButton("UnlockToolBtn")) return;
    }
    // A VIP offer hides the start button until it is taken or declined.
    if (HandleVipOffer(pGm) || TapButton("StartBtn")) return;
    if (pNow - m_StatusSince > kStallSeconds) {
        End(1, "no start button could be tapped on level " + std::to_string(pGm.CurPlayLevel));
    }
}

void Autoplayer::HandlePlay(GameManager& pGm, float pNow) {
    if (!m_InLevel) {
        m_InLevel = true;
        m_LevelEnded = false;
        m_LevelStart = m_LastTapAt;  // the start tap; the start sequence counts as play time
        AutoplayLevelRecord record;
        record.level = pGm.CurPlayLevel;
        m_Report.levels.push_back(record);
        m_Tool = nullptr;
        oto::Debug::Log("Autoplay: level " + std::to_string(record.level) + " begins");
    }
    AutoplayLevelRecord& record = m_Report.levels.back();
    GameToolHandler* tool = pGm.CurrentTool();
    if (tool == nullptr) {
        m_Finger.Lift();
        return;
    }
    if (m_Tool.get() != tool) {
        m_Finger.Lift();
        m_Tool = tool;
        m_Strategy = AutoplayStrategy::For(tool->CurTool);
        m_ToolSince = pNow;
        m_ToolFinished = 0;
        m_ShotIn = false;
        m_ShotHalf = false;
        record.tools.emplace_back(ToolTypeName(tool->CurTool));
        record.skins.push_back(SkinOf(tool));
        oto::Debug::Log("Autoplay: tool " + record.tools.back() + " on level " + std::to_string(record.level));
    }
    const AutoplaySight sight = LookAtTool(tool, pGm.m_MainCam.get());
    m_ToolTotal = sight.total;
    if (sight.finished > m_ToolFinished) {
        record.obstaclesFinished += sight.finished - m_ToolFinished;
        m_ToolFinished = sight.finished;
    }
    // The picture of a tool coming in waits for the camera to arrive.
    if (pGm.m_MainCam) {
        const oto::Vector3 camera = pGm.m_MainCam->transform()->position();
        if (glm::distance(camera, m_LastCamera) > kStillDistance) m_CameraStillSince = pNow;
        m_LastCamera = camera;
    }
    if (!m_ShotIn && pNow - m_ToolSince >= kShotInDelay && pNow - m_CameraStillSince >= kStillSeconds) {
        m_ShotIn = true;
        Shot(record.tools.back() + "_in");
    }
    if (!m_ShotHalf && sight.total > 0 && sight.finished * 2 >= sight.total) {
        m_ShotHalf = true;
        Shot(record.tools.back() + "_half");
    }
    // The tool-finished effect and the moves between tools take no touches.
    if (pGm.ProcessToolEffect || !pGm.enableOperation()) {
        m_Finger.Lift();
        return;
    }
    const FingerPlan plan = m_Strategy->Next(sight, oto::Time::deltaTime());
    const GameOperationControl* surface = pGm.operationControl.get();
    const auto onSurface = [surface](const oto::Vector2& p) { return OnTouchSurface(p, surface); };
    if (m_Finger.Follow(plan, sight.screenSize, onSurface)) ++record.strokes;
}

void Autoplayer::CloseLevel(bool pFinished, float pNow) {
    AutoplayLevelRecord& record = m_Report.levels.back();
    record.finished = pFinished;
    record.seconds = pNow - m_LevelStart;
    m_LevelEnded = true;
    m_Finger.Lift();
    m_Tool = nullptr;
    m_Strategy.reset();
    ++m_LevelsClosed;
    if (!pFinished) m_ExitCode = 1;
    oto::Debug::Log("Autoplay: level " + std::to_string(record.level) + (pFinished ? " finished" : " not finished") +
                    " after " + std::to_string(record.seconds) + " s, " + std::to_string(record.strokes) +
                    " strokes");
}

bool Autoplayer::CanTap(NuvCommButtonView* pButton) {
    return pButton != nullptr && ButtonPoint(pButton).has_value();
}

bool Autoplayer::TapButton(const std::string& pName) {
    for (NuvCommButtonView* b : oto::World::Current().FindObjectsOfType<NuvCommButtonView>()) {
        if (b->buttonName == pName && TapButton(b)) return true;
    }
    return false;
}

bool Autoplayer::TapButton(NuvCommButtonView* pButton) {
    const std::optional<oto::Vector2> point = ButtonPoint(pButton);
    if (!point) return false;
    oto::Debug::Log("Autoplay: taps " + pButton->buttonName);
    m_Finger.Tap(*point);
    m_Tapping = true;
    const float now = oto::Time::time();
    m_NextButtonAt = now + kButtonPause;
    m_LastTapAt = now;
    m_PopupWaitSince = now;
    return true;
}

void Autoplayer::Shot(const std::string& pWhat) {
    if (m_Settings.shotsDir.empty()) return;
    char name[64];
    if (m_Report.levels.empty()) {
        // Before the first level: the start screen's menus and the tutorial.
        std::snprintf(name, sizeof name, "start_");
    } else {
        std::snprintf(name, sizeof name, "level%03d_%zu_", m_Report.levels.back().level,
                      m_Report.levels.back().tools.size());
    }
    oto::ScreenCapture::CaptureScreenshot((std::filesystem::path(m_Settings.shotsDir) / (name + pWhat + ".png")).string());
}

void Autoplayer::End(int pExitCode, const std::string& pWhy) {
    m_Finger.Lift();
    if (pExitCode != 0) {
        if (m_InLevel && !m_LevelEnded) CloseLevel(false, oto::Time::time());
        oto::Debug::LogError("Autoplay failed: " + pWhy);
    }
    m_Done = true;
    m_ExitCode = pExitCode;
    Finish();
    oto::Application::Quit(pExitCode);
}

int Autoplayer::Finish() {
    if (!m_Done) {
        oto::Debug::LogError("Autoplay failed: the run stopped after " + std::to_string(m_LevelsClosed) + " of " +
                             std::to_string(m_Settings.levels) + " levels");
        if (m_InLevel && !m_LevelEnded) CloseLevel(false, oto::Time::time());
        m_Done = true;
        m_ExitCode = 1;
    }
    if (!m_ReportWritten) {
        m_ReportWritten = true;
        m_Report.ads = m_Ads.records();
        m_Report.coins = NuvKeys::GetCurrency(NuvKeys::GoldKey);
        const std::string gold = GameData::Instance().GoldCertRecord();
        for (AutoplayCertificateRecord& c : m_Report.certificates) {
            c.gold = CertificateData::IsGoldIn(gold, c.certificate);
        }
        m_Report.currentLevel = GameData::Instance().GameCurLevel();
        if (!m_Settings.reportPath.empty() && !m_Report.Write(m_Settings.reportPath)) m_ExitCode = 1;
    }
    return m_ExitCode;
}
