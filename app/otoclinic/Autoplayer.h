#pragma once
// Plays levels as a player would, with one finger on the screen: it taps "StartBtn", works each
// tool with a strategy of its own, accepts the consent popup, takes a rewarded-video offer when
// one is on screen (a VIP patient's, a screen's; never the skip-level button), answers the ads
// that come on screen, closes the screens that open between levels, buys the decorations its
// coins allow in the decoration scene at a day end (some by video, by a seeded choice) before it
// leaves it, and waits out the effects in between. It reads the game's state but acts only through pointer events.
// A level that does not finish within the time limit ends the run with exit code 1.
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AutoplayAds.h"
#include "AutoplayFinger.h"
#include "AutoplayReport.h"
#include "AutoplayScreens.h"
#include "AutoplayStrategy.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"

namespace oto {
class GameObject;
}
namespace NuvFramework {
class NuvCommButtonView;
class NuvPopupBase;
}
class GameManager;
class GameToolHandler;

struct AutoplaySettings {
    int levels = 1;
    std::string reportPath;  // "-" for standard output; empty: no report
    std::string shotsDir;    // empty: no pictures
    // What the player does with a shown video: watch it to the end, or close it early.
    oto::simsdk::AdVideoChoice adVideo = oto::simsdk::AdVideoChoice::Watch;
    // Seeds the autoplayer's own choices (which video offers it takes), apart from the game's.
    unsigned seed = 1;
    float offerVideos = 0.5f;  // the chance it takes a screen's rewarded-video offer
    float vipVideos = 0.75f;   // the chance it takes a VIP patient's offer (else declines it)
    float levelSeconds = 120;
};

class Autoplayer {
  public:
    explicit Autoplayer(AutoplaySettings pSettings);

    // One frame: look, then press, move or release. Runs in the input phase.
    void Tick();
    // Writes the report when the run has not written it yet (it was stopped early, which counts
    // as a failure) and gives the exit code of the run.
    int Finish();

    // After the levels: open the settings and tap the data wipe (a debug build's button).
    void SetWipeData(bool pWipe) { m_WipeStage = pWipe ? WipeStage::OpenSettings : WipeStage::Off; }

    [[nodiscard]] bool done() const { return m_Done; }
    [[nodiscard]] const AutoplayReport& report() const { return m_Report; }

  private:
    enum class Wait { None, Tap };
    enum class WipeStage { Off, OpenSettings, TapWipe, Wiped };

    // An ad on screen takes every touch: its skip or close button is tapped as the run's player
    // would. True while one is up.
    bool HandleAd(float pNow);
    bool HandlePopups(float pNow);
    // A rewarded-video offer on the top popup, when a video is ready, the seeded choice says
    // to take it and it was not looked at yet.
    bool TakeVideoOffer(const std::vector<NuvFramework::NuvCommButtonView*>& pButtons);
    // In the tool cabinet, now and then, taps an unlocked skin other than the one in use.
    bool PickSkin(NuvFramework::NuvPopupBase* pTop, const std::vector<NuvFramework::NuvCommButtonView*>& pButtons);
    // Which screens opened, and the coins gained while each was the last one shown.
    void TrackScreens();
    // A picture of a screen once it has settled: taken before its first button is tapped.
    void ShotOfScreen(NuvFramework::NuvPopupBase* pPopup);
    void HandlePrepare(GameManager& pGm, float pNow);
    // The first-run tutorial: its marker is tapped, step by step, until it closes. True while it
    // is on screen.
    bool HandleTutorial(float pNow);
    // With pictures: the settings and the level list are opened once before the first level
    // (HandlePopups pictures and closes them). True while it has something to open.
    bool HandleMenuTour();
    // The data wipe after the levels. True while it goes on.
    bool HandleWipe(float pNow);
    void HandlePlay(GameManager& pGm, float pNow);
    // The decoration scene: one purchase at a time once the scene has settled, then leaving.
    void HandleSceneView(GameManager& pGm, float pNow);
    // The scene takes touches and shows its panel, with no video or model reveal under way.
    [[nodiscard]] bool SceneSettled(GameManager& pGm) const;
    // Taps the next offer to take: a video offer by the seeded choice, else one the coins pay.
    bool BuyDecoration(GameManager& pGm, float pNow);
    // Writes down the purchase tapped last once the scene has settled again.
    void ResolvePurchase();
    // The VIP offer: its video by the seeded choice, else the offer is declined.
    bool HandleVipOffer(GameManager& pGm);
    // Whether a press on the button would reach it now.
    [[nodiscard]] static bool CanTap(NuvFramework::NuvCommButtonView* pButton);
    void CloseLevel(bool pFinished, float pNow);
    // Taps the live, visible button of that name when it is on top at its middle.
    bool TapButton(const std::string& pName);
    bool TapButton(NuvFramework::NuvCommButtonView* pButton);
    void Shot(const std::string& pWhat);
    void End(int pExitCode, const std::string& pWhy);

    AutoplaySettings m_Settings;
    AutoplayReport m_Report;
    AutoplayAds m_Ads;
    float m_AdSince = -1;  // since when an ad has been on screen (-1: none)
    std::vector<oto::Handle<NuvFramework::NuvCommButtonView>> m_SeenOffers;
    std::mt19937 m_Choices;
    std::vector<oto::Handle<NuvFramework::NuvPopupBase>> m_SeenPopups;
    std::vector<oto::Handle<NuvFramework::NuvPopupBase>> m_PicturedPopups;
    std::vector<oto::Handle<NuvFramework::NuvPopupBase>> m_SkinLooks;  // cabinets looked into
    int m_CabinetLookLevel = 0;  // the level before which the cabinet was last thought of
    AutoplayScreenWatch m_Watch;
    oto::Handle<NuvFramework::NuvPopupBase> m_TapsPopup;  // the screen m_PopupTaps counts for
    std::map<const NuvFramework::NuvCommButtonView*, int> m_PopupTaps;
    int m_LastGold = -1;
    int m_LastRank = -1;  // the doctor's rank (certificates earned) as last seen
    oto::Vector3 m_LastCamera{0, 0, 0};
    float m_CameraStillSince = 0;
    AutoplayFinger m_Finger;
    bool m_Tapping = false;  // a tap went down last frame; it is released this frame
    float m_NextButtonAt = 0;
    int m_Status = -2;          // the game's state as last seen (-1: no game manager)
    float m_StatusSince = 0;    // when it came
    float m_LastTapAt = 0;
    float m_PopupWaitSince = 0;  // since when a popup has been open without a tap
    float m_QuietSince = 0;    // since when the start panel has waited with nothing else going on

    // The level being played.
    bool m_InLevel = false;
    bool m_LevelEnded = false;
    float m_LevelStart = 0;
    int m_LevelsClosed = 0;

    // The tool being worked.
    oto::Handle<GameToolHandler> m_Tool;
    std::unique_ptr<AutoplayStrategy> m_Strategy;
    float m_ToolSince = 0;
    int m_ToolFinished = 0;  // obstacles of the current tool seen finished
    int m_ToolTotal = 0;
    bool m_ShotIn = false;
    bool m_ShotHalf = false;

    // The decoration scene.
    struct Purchase {
        std::string group;
        std::string model;
        int price = 0;
        bool byVideo = false;
    };
    std::optional<Purchase> m_Purchase;     // tapped, not yet seen through
    std::vector<std::string> m_SeenVideoOffers;  // video offers looked at, by request key
    float m_SceneSettledSince = -1;
    float m_SceneActedAt = 0;
    bool m_SceneShotDue = false;  // the scene has opened and its room is not pictured yet
    int m_VipDecidedLevel = -1;
    bool m_VipTake = true;
    WipeStage m_WipeStage = WipeStage::Off;
    int m_MenuTour = 0;          // menus opened for pictures so far
    bool m_TutorialShot = false;

    bool m_Done = false;
    bool m_ReportWritten = false;
    int m_ExitCode = 0;
};
