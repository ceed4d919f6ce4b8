// The game scene's named buttons and the development shortcuts.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameData.h"
#include "src/frame/GameEvents.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameUiControl.h"
#include "src/platform/NuvPlatformSdkManager.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"

using oto::NextFrame;
using oto::WaitWhile;

void GameManager::StartButtonPressed() {
    // One start per prepared level: a second tap, or a tap before the preparation is done,
    // would build the level's tools twice.
    if (curStatus != GameStatus::Prepare) return;
    StopVipParticles();
    StartCoroutine(StartGame());
    NuvEvents::SetCanvasAlpha(StartPanelKey, false, 0.0f, 0.2f);
}

// Names are compared exactly. A longer name that matches no branch does nothing, and neither does
// an empty one; a name of one character is passed on as a development key.
void GameManager::OnButtonClick(const std::string& pName) {
    if (pName == "StartBtn") {
        StartButtonPressed();
    } else if (pName == "SelectLevelBtn") {
        OpenPopup("GameStartPopup");
    } else if (pName == "SettingBtn") {
        OpenPopup("GameSettingPopup");
    } else if (pName == "UnlockToolBtn") {
        SendEvent("Tap_tools_icon");
        // Set before the popup opens, so code that runs during the opening already finds the right
        // origin.
        GameUnlockPopup::FromPlace = "UserClick";
        OpenPopup(GameUnlockPopup::kPopupPath);
    } else if (pName == "ResetBtn") {
        // Selecting the current level again is the restart: it takes the same path as choosing a
        // level after a finish or a skip.
        OnSelectLevelEvent(CurPlayLevel);
    } else if (pName == "UnlockSceneBtn") {
        if (curStatus == GameStatus::SceneView) return;
        // The state changes before the camera sequence starts, so a second tap is stopped by the
        // check above and two entry moves cannot run against each other.
        curStatus = GameStatus::SceneView;
        oto::PlayerPrefs::SetInt("ShowUnlockModelBtnTip", 1);
        if (UiControl && UiControl->UnlockModelBtnTip) UiControl->UnlockModelBtnTip->SetActive(false);
        GameEvents::RefreshUnlockModelAc();
        SendEvent("Tap_decoration_icon");
        StartCoroutine(StartUnlockScene(GameCameraPoses::Get(GameCameraPoseId::Decoration).tweenSeconds));
    } else if (pName == "LeaveSceneBtn") {
        if (curStatus == GameStatus::None) return;
        // None marks the way out: it stops a second tap from starting EndUnlockScene again, and it
        // keeps enableOperation false until another state is set.
        curStatus = GameStatus::None;
        SendEvent("Tap_decoration_back");
        StartCoroutine(EndUnlockScene(GameCameraPoses::Get(GameCameraPoseId::Decoration).tweenSeconds));
    } else if (pName == "VipStartBtn") {
        // Only the tap is reported here; the outcome of the video comes in through
        // OnVipStartResultEvent.
        SendEventByDic("VIP_popup_show", {{"Action", "Get_gift"}});
    } else if (pName == "VipAbandonBtn") {
        SendEventByDic("VIP_popup_show", {{"Action", "Close"}});
        StartCoroutine(ProcessVipAbandon());
    } else if (pName == "JumptoGameCenter") {
        if (auto* sdk = NuvFramework::NuvPlatformSdkManager::Instance()) sdk->JumpGameCenter();
        oto::Debug::Log("跳入oppe游戏中心");
    } else if (pName.size() == 1) {
        // A scripted press of one letter is the development shortcut of that key.
        ProcessDevelopmentKey(pName[0]);
    }
}

// Does nothing on mobile platforms, whether the key was typed or came as a one-letter button name.
void GameManager::ProcessDevelopmentKey(char pKey) {
    if (oto::Application::isMobilePlatform()) return;
    GameData& data = GameData::Instance();
    switch (pKey) {
        case 'r':
        case 'R':
            // Jumps straight to the end popup. The reward booking of ProcessToolFinished and the
            // effects of ShowFinishEffect are both bypassed.
            MoveToNextLevel();
            OpenPopup("GameEndPopup");
            break;
        case 't':
        case 'T':
            StartCoroutine(OpenBigLevelRewardForDebug());
            break;
        case 'y':
        case 'Y': {
            NuvFramework::NuvPopQue que("GameUnlockToolPopup", 0);
            que.Info = "Scissors";
            // The popup is opened directly instead of through AddPop, so its request is attached
            // by hand, and only if the popup could be opened.
            if (NuvFramework::NuvPopupBase* popup = OpenPopup(que.Prefab)) popup->PopQue = que;
            break;
        }
        case 'u':
        case 'U':
            OpenPopup("GameRvGiftPopup");
            break;
        case 'i':
        case 'I':
            OpenPopup("GameFinshedPopup");
            break;
        case 'o':
        case 'O':
            // The clamp holds the level at the ends of its range: at 0 this key gives clamp(-1) =
            // 0, and P at MaxDoctorLevel stays there.
            data.SetCurDoctorLevel(std::clamp(data.CurDoctorLevel() - 1, 0, GameData::MaxDoctorLevel));
            break;
        case 'p':
        case 'P':
            data.SetCurDoctorLevel(std::clamp(data.CurDoctorLevel() + 1, 0, GameData::MaxDoctorLevel));
            break;
        default:
            break;
    }
}

oto::Co GameManager::OpenBigLevelRewardForDebug() {
    NuvFramework::NuvPopQue que("GameBigLevelRewardPopup", 0);
    // The reward travels in the request's index.
    que.Index = oto::Random::Range(100, 500);
    // A handle, not a raw pointer: it reads as null once the popup is destroyed, which is what
    // ends the wait below.
    oto::Handle<NuvFramework::NuvPopupBase> popup(OpenPopup(que.Prefab));
    if (!popup) co_return;
    popup->PopQue = que;
    // Frame by frame: an awaited condition that holds the handle is destroyed twice by GCC 12
    // when the run ends while the popup is open.
    while (popup) co_await oto::NextFrame{};
    // Read only after the popup has gone, so a certificate set while it was open is still shown.
    if (GameData::Instance().CurUnlockCert > 0) co_await ShowUnlockCertEffect();
}
