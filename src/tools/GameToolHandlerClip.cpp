/*
 * Peels skin flakes off the canal wall one at a time. InitObstacles draws how many flakes to make
 * and which ones, and ProcessDrag then runs a cycle through m_ClipStatus: None follows the finger
 * until a flake is touched, TakeHold closes the tips under Effect, Collide passes downward moves
 * to Pull, and Complete hands the next move to Release. Release reports the flake and opens the
 * tips again, and the end of that opening brings the status back to None. The bag of counts is
 * static, so it outlives the tool.
 */
#include "src/tools/GameToolHandlerClip.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/PickingTips.h"

using oto::Vector3;

namespace {

constexpr float kGripSeconds = 0.25f;
constexpr float kReturnSeconds = 0.2f;

// A flake without a pivot is gripped at its own position.
oto::Vector3 GripPoint(GameObstacleHandler& pFlake) {
    oto::Transform* grip = pFlake.PivotTransform();
    return grip != nullptr ? grip->position() : pFlake.transform()->position();
}

}  // namespace

// Draws without putting back, so eight draws from a full bag give 1 once, 2 three times, 3 three
// times and 4 once, in random order.
int GameToolHandlerClip::DrawFlakeCount() {
    if (RandomCountList.empty()) RandomCountList.assign(std::begin(kCountBag), std::end(kCountBag));
    const int at = oto::Random::Range(0, static_cast<int>(RandomCountList.size()));
    const int count = RandomCountList[static_cast<std::size_t>(at)];
    RandomCountList.erase(RandomCountList.begin() + at);
    return count;
}

Vector3 GameToolHandlerClip::HoldEuler(const std::string& pFlakeName) {
    static const std::pair<const char*, Vector3> kTurns[] = {
        {"Obstacle_Skin_001", {-10, 0, 75}}, {"Obstacle_Skin_002", {-8, -4, 75}},
        {"Obstacle_Skin_003", {-5, 4, 75}},  {"Obstacle_Skin_004", {-12, -10, 75}},
        {"Obstacle_Skin_005", {-20, 0, 75}}, {"Obstacle_Skin_006", {-10, -10, 75}}};
    for (const auto& [name, euler] : kTurns) {
        // A substring match, so extra text around the template's name in the object's name does no
        // harm; an unlisted name gets the open turn.
        if (pFlakeName.find(name) != std::string::npos) return euler;
    }
    return kOpenEuler;
}

void GameToolHandlerClip::InitObstacles(const LevelGld& /*pLevelGld*/) {
    m_ClipSmr = GetComponentInChildren<oto::SkinnedMeshRenderer>();
    picking::SetTips(m_ClipSmr.get(), 0);
    if (m_ClipSmr) m_ClipSmr->transform()->SetLocalEulerAngles(kOpenEuler);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();

    const int count = DrawFlakeCount();
    std::vector<int> numbers(std::begin(kFlakeNumbers), std::end(kFlakeNumbers));
    for (int i = 0; i < count && !numbers.empty(); ++i) {
        // A drawn number is removed, so no flake appears twice. The largest count is 4 and there
        // are five numbers, so they do not run out.
        const int at = oto::Random::Range(0, static_cast<int>(numbers.size()));
        const int n = numbers[static_cast<std::size_t>(at)];
        numbers.erase(numbers.begin() + at);
        if (GameObstacleHandler* flake =
                GameObstacleHandler::Create(ToolType::Clip, ObstacleType::Skin, InEarParent(), n, true)) {
            AllObstacles.emplace_back(flake);
        }
    }
    m_ClipStatus = ClipStatus::None;
    m_OutClips =
        LoadClips({"_Sounds/nie_ze_ia_er_shi", "_Sounds/nie_ze_ia_er_shi2", "_Sounds/nie_ze_ia_er_shi3"});
    CreateToolTips(1);
}

void GameToolHandlerClip::ShowToolTips() {
    // The lowest flake first.
    ShowTipsInOrder([](GameObstacleHandler& a,
                       GameObstacleHandler& b) { return a.transform()->position().y < b.transform()->position().y; },
                    GripPoint, true);
}

void GameToolHandlerClip::CloseTips(float pFrom, float pTo, const Vector3& pEuler,
                                    std::function<void()> pDone) {
    if (m_ClipSmr) oto::DOLocalRotate(m_ClipSmr->transform(), pEuler, kGripSeconds).SetLink(this);
    // pDone goes with the tips and not with the turn, so status changes that callers put in it do
    // not need the rotation tween.
    picking::RunTips(m_ClipSmr.get(), pFrom, pTo, kGripSeconds, this, std::move(pDone));
}

void GameToolHandlerClip::TakeHold(GameObstacleHandler& pFlake) {
    HideToolTips();
    // Effect lasts until the tips have closed; moves in between neither pull nor grip again.
    m_ClipStatus = ClipStatus::Effect;
    m_CurObsHandler = &pFlake;
    // A grip during the fly-in ends the fly-in: the tweezers stay on the flake.
    oto::DOKill(transform());
    transform()->SetPosition(GripPoint(pFlake));
    GameVibrationTool::ShakeSoft();
    CloseTips(0, 100, HoldEuler(pFlake.gameObject()->name()), [this] { m_ClipStatus = ClipStatus::Collide; });
    picking::ShowPullHint(m_GM.get(), IsNewTool());
}

void GameToolHandlerClip::Pull(GameObstacleHandler& pFlake) {
    // Checked before advancing: the move that brings the progress to 1 still peels, the next
    // downward one ends the pull, and the move after that releases the flake.
    if (pFlake.AnimProgress >= 1.0f) {
        ClearWorkSound();
        m_ClipStatus = ClipStatus::Complete;
        picking::EndPullHint(m_GM.get());
        return;
    }
    PlayWorkSound(m_OutClips, 0.075f, false);
    StartVibration();
    picking::AdvancePull(pFlake, GameConfig::Instance().ClipSkinSpeed, 1.0f);
    // Read after the advance, so the tweezers follow the grip point to where the peel has taken
    // it.
    transform()->SetPosition(GripPoint(pFlake));
}

void GameToolHandlerClip::Release() {
    // Keeps further moves from releasing twice; after the last flake it stays like this, since the
    // return below is skipped.
    m_ClipStatus = ClipStatus::Effect;
    GameVibrationTool::ShakeSuccess();
    GameObstacleHandler* flake = m_CurObsHandler.get();
    if (flake != nullptr) ReportFinished(*flake);
    // After the last flake the tweezers stay as they are; the game manager puts them away.
    if (IsFinished()) return;
    m_CurObsHandler = nullptr;
    oto::Transform* t = transform();
    oto::DOMove(t, kRestPosition, kReturnSeconds).SetLink(this);
    oto::DOLocalRotate(t, {0, 0, 0}, kReturnSeconds).SetLink(this);
    // Opening takes 0.25 seconds and the move 0.2, so the tweezers are at rest when the callback
    // anchors the placement at them.
    CloseTips(100, 0, kOpenEuler, [this] {
        m_ClipStatus = ClipStatus::None;
        if (oto::Camera* cam = MainCamera()) {
            m_Placement.AnchorAtTool(*cam, *transform());
            // The rest pose is below the canal's floor: back onto the wall where the finger is.
            m_Placement.Place(*cam, *transform(), {0, 0});
        }
    });
}

void GameToolHandlerClip::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    switch (m_ClipStatus) {
        case ClipStatus::None:
            UpdatePosition(pData.delta);
            if (GameObstacleHandler* flake = UnfinishedUnderTool()) TakeHold(*flake);
            break;
        case ClipStatus::Collide:
            // Only pulling down peels.
            if (pData.delta.y < 0) {
                if (GameObstacleHandler* flake = m_CurObsHandler.get()) Pull(*flake);
            }
            break;
        case ClipStatus::Complete:
            Release();
            break;
        case ClipStatus::Effect:
            break;
    }
}
