#pragma once
// The level-finished screen ("GameFinshedPopup"), opened by the game manager once the last tool
// of a level has finished and the level counter has moved on. It stages a short 3D show: the
// dirt the player removed drops onto a plate, the plate tips it into a bin, and a pile of coins
// grows on the plate; then the progress bar fills, the coins count up and the buttons come in:
// the rewarded video for triple coins (from the channel's first offering level) or the plain
// continue button. Closing pays the coins and queues what follows (see GameLevelEndPopup).
//
// The show plays on its own stage ("GameFinshedShowCamera", far from the scene), whose camera
// draws into a texture of the screen's size that the screen's StageImage shows behind its texts.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math3D.h"
#include "engine/ui/RawImage.h"
#include "src/screens/GameFinshedDirt.h"
#include "src/screens/GameLevelEndPopup.h"

namespace oto {
class RenderTexture;
}

class GameFinshedPopup : public GameLevelEndPopup {
  public:
    static constexpr const char* kStage = "GameFinshedShowCamera";
    static constexpr const char* kPlate = "Prefabs/plate_001";
    static constexpr const char* kBin = "Prefabs/ashcan_01";
    static constexpr const char* kMoney = "Prefabs/money_01";
    // The show's beat, in seconds.
    static constexpr float kBeat = 0.3f;
    static constexpr float kCloseWait = 0.85f;
    static constexpr float kGoldTextTop = 520.0f;
    static constexpr int kIosRvLevel = 6;

    // Layout.
    oto::Handle<oto::CanvasGroup> ImageBar;
    oto::Handle<oto::GameObject> gameTitle;
    oto::Handle<oto::RawImage> StageImage;

    int CurLevel = 0;
    int m_ShowRvBtnLevel = 0;
    // The stage, the plate and the bin.
    oto::Handle<oto::GameObject> RenderCamera;
    oto::Handle<oto::GameObject> pPrefab;
    oto::Handle<oto::GameObject> pPrefab1;
    // Per combination of the level, in play order, the dirt objects shown for it.
    std::vector<std::pair<std::string, std::vector<oto::Handle<oto::GameObject>>>> FinshedShowTools;
    std::vector<oto::Handle<oto::GameObject>> m_SolidList;
    oto::Vector3 PlateEuler{-50, 0, 0};
    oto::Vector3 MoneyEuler{0, -180, 0};
    oto::Vector3 DirtEuler{0, 0, 0};

    // The first finished level that offers the video: 6 on the iOS channel, 0 elsewhere.
    [[nodiscard]] static int ShowRvBtnLevel();
    // The stage camera's field of view for a screen of this size: its own times I / 1366, I being
    // 1366, or for screens taller than 1366 x 768, height / width x 768.
    [[nodiscard]] static float StageFieldOfView(float pFieldOfView, int pWidth, int pHeight);

    void ProcessStart() override;
    void CleanAssets() override;

    // Fields: ImageBar, gameTitle, StageImage, and the shared screen's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;
    void OnFillStart() override;
    void OnCountStart() override;
    void OnCountEnd() override;
    oto::Co FinishClose() override;

  private:
    oto::Co ShowFinishedTools();
    bool CreateStage();
    oto::GameObject* CreateOnPlate(const std::string& pPath, oto::Transform* pParent);
    void CreateDirt();
    // The dirt drops into rows over the plate, one row per combination.
    void PlaceDirt();
    // Tips the plate: the dirt slides into the bin. Gives the longest slide's delay.
    float TipDirt();
    void GrowMoney();
    void DestroyStage();

    std::shared_ptr<oto::RenderTexture> m_StageTexture;
};
