/*
 * Lets the player catch crawling bugs with the tweezers and pull them out of the canal one at a
 * time. InitObstacles makes the bugs, their pivots and their markers, and Update drives the
 * uncaught ones every frame. ProcessDrag runs the cycle through the inherited m_ClipStatus: None
 * moves and looks for a bug, Catch sets Effect until the lift tween ends, Collide draws the
 * tweezers outwards, and Complete waits for one more move, on which LetGo returns to None. A bug
 * counts as finished in Catch, but the game manager is asked to check the level only in LetGo.
 */
#include "src/tools/GameToolHandlerBugClip.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/PickingTips.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvSoundManager.h"

using oto::Vector3;

namespace {

constexpr float kLiftSeconds = 0.25f;
const Vector3 kInTweezersLocal{0.22f, -0.22f, 0};
const Vector3 kInTweezersEuler{0, 0, 45};
constexpr const char* kCaughtSound = "_Sounds/start2";

}  // namespace

void GameToolHandlerBugClip::InitObstacles(const LevelGld& /*pLevelGld*/) {
    m_ClipAnim = GetComponentInChildren<oto::Animator>();
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();

    // The upper bound is left out, so this gives 1 or 2 bugs.
    const int count = oto::Random::Range(1, 3);
    for (int i = 0; i < count; ++i) {
        GameObstacleHandler* bug =
            GameObstacleHandler::Create(ToolType::BugClip, ObstacleType::Bug, InEarParent());
        if (bug == nullptr) continue;
        AllObstacles.emplace_back(bug);
        // The bug crawls on a pivot that turns about the canal's axis; each frame drops it onto
        // the wall under the pivot. The pivot's turn is in the bug's own frame, so the bug's
        // template decides which way along the axis its pivots spread.
        oto::GameObject* pivot = oto::GameObject::Create("BugTip" + std::to_string(i));
        oto::Transform* p = pivot->transform();
        // Parented before it is posed: the turn is local to the bug, and forward() below depends
        // on the bug's orientation.
        p->SetParent(bug->transform(), false);
        p->SetLocalEulerAngles({0, 0, oto::Random::Range(-180.0f, 180.0f)});
        // A world position: with forward (0, 0, 1) and a draw of 1.0, the pivot's z is -78 - 1 =
        // -79.
        p->SetPosition(kCrawlCentre - p->forward() * oto::Random::Range(0.0f, 1.5f));
        bug->SkinPovitTrans = pivot;
    }
    m_ClipStatus = ClipStatus::None;
    if (auto* dialogs = NuvFramework::NuvDialogManager::Instance()) {
        if (dialogs->UiCamera) UiCamera = dialogs->UiCamera;
    }
    CreateToolTips(1);
    // Bug and marker share an index; the loop stops at the shorter list.
    for (std::size_t i = 0; i < ToolTips.size() && i < AllObstacles.size(); ++i) {
        if (AllObstacles[i]) AllObstacles[i]->TargetTip = ToolTips[i];
    }
}

void GameToolHandlerBugClip::ReadyToShow() {
    for (const auto& bug : AllObstacles) {
        if (!bug || bug->IsCompleted()) continue;
        bug->EnableAudio = true;
        bug->ResetBugStatus();
    }
}

void GameToolHandlerBugClip::Update() {
    const bool isNew = !ToolTips.empty() && IsNewTool();
    for (const auto& handle : AllObstacles) {
        GameObstacleHandler* bug = handle.get();
        // A completed bug gets no more updates here, so its marker no longer follows it either.
        if (bug == nullptr || bug->IsCompleted()) continue;
        bug->ProcessUpdate();
        oto::GameObject* tip = bug->TargetTip.get();
        oto::Transform* root = bug->RootTransform();
        if (!isNew || tip == nullptr || root == nullptr) continue;
        // The marker follows its bug; whether it shows is the hints' business.
        const auto it = std::find(ToolTips.begin(), ToolTips.end(), tip);
        if (it == ToolTips.end()) continue;
        // ShowTipAt is used only to move the marker, so the active state is saved first and put
        // back afterwards.
        const bool shown = tip->activeSelf();
        ShowTipAt(static_cast<std::size_t>(it - ToolTips.begin()), root->position());
        tip->SetActive(shown);
    }
}

void GameToolHandlerBugClip::ShowToolTips() {
    // Smaller world z sorts first, so a bug at -79 comes before one at -77.5.
    ShowTipsInOrder([](GameObstacleHandler& a,
                       GameObstacleHandler& b) { return a.transform()->position().z < b.transform()->position().z; },
                    picking::AboveBody, false);
}

void GameToolHandlerBugClip::Catch(GameObstacleHandler& pBug) {
    // Set before anything else so that drags are ignored until the lift below has ended.
    m_ClipStatus = ClipStatus::Effect;
    m_CurObsHandler = &pBug;
    if (oto::Animator* anim = pBug.SelfAnimator.get()) anim->Play("play");
    // Caught is done: the tweezers only have to come out with it.
    pBug.ProcessFinished();
    oto::Transform* t = transform();
    oto::DOKill(t);  // a catch during the fly-in ends it
    // The body leaves its bug and snaps to a fixed pose in the tweezers, because its world pose is
    // not kept; LetGo hands it back.
    if (oto::Transform* body = pBug.RootTransform()) {
        body->SetParent(t, false);
        body->SetLocalPosition(kInTweezersLocal);
        body->SetLocalEulerAngles(kInTweezersEuler);
    }
    oto::DOLocalRotate(t, kLiftEuler, kLiftSeconds).SetLink(this);
    // Turn and move take the same 0.25 seconds, and the end of the move is what allows pulling.
    oto::DOLocalMove(t, kLiftLocal, kLiftSeconds).SetLink(this).OnComplete([this] {
        m_ClipStatus = ClipStatus::Collide;
        picking::ShowPullHint(m_GM.get(), IsNewTool());
    });
    GameVibrationTool::ShakeSoft();
    if (oto::Animator* anim = m_ClipAnim.get()) anim->Play("play", -1, 0);
    if (auto* sound = NuvFramework::NuvSoundManager::Instance()) {
        sound->StopOnTarget(pBug.gameObject());
        sound->PlaySound(kCaughtSound, SoundLayer::Main, false, nullptr, 1.0f);
    }
    HideToolTips();
}

void GameToolHandlerBugClip::LetGo() {
    oto::Transform* t = transform();
    t->SetLocalEulerAngles({0, 0, 0});
    if (GameObstacleHandler* bug = m_CurObsHandler.get()) {
        // The bug itself goes first, while its body still hangs on the tweezers; moved after the
        // body is back under it, it would drag the body along.
        bug->transform()->SetPosition({0, -10, 0});
        if (oto::Transform* body = bug->RootTransform()) {
            // Carried away out of the canal.
            body->SetParent(bug->transform(), true);
            oto::DOMoveZ(body, body->position().z + 10, 0.4f).SetLink(bug);
        }
    }
    m_CurObsHandler = nullptr;
    m_ClipStatus = ClipStatus::None;
    if (!IsFinished()) {
        if (oto::Animator* anim = m_ClipAnim.get()) anim->Play("end", -1, 0);
    }
    if (m_GM) m_GM->CheckAllFinished();
}

void GameToolHandlerBugClip::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    switch (m_ClipStatus) {
        case ClipStatus::None:
            UpdatePosition(pData.delta);
            if (GameObstacleHandler* bug = UnfinishedUnderTool()) Catch(*bug);
            break;
        case ClipStatus::Collide: {
            // Only downward strokes pull, and the step depends on the speed and the frame time,
            // not on the length of the stroke.
            if (pData.delta.y >= 0) break;
            oto::Transform* t = transform();
            t->SetPosition(t->position() +
                           Vector3{0, 0, 1} * GameConfig::Instance().BugClipSpeed * oto::Time::deltaTime());
            StartVibration();
            if (t->position().z > kOutZ) {
                m_ClipStatus = ClipStatus::Complete;
                picking::EndPullHint(m_GM.get());
            }
            break;
        }
        case ClipStatus::Complete:
            LetGo();
            break;
        case ClipStatus::Effect:
            break;
    }
}
