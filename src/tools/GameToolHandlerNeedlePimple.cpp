/*
 * Lets the player squeeze pimples on the outer ear with a needle, in states held by
 * m_PimpleStatus. In None the needle follows the finger until GroupUnderNeedle finds an unfinished
 * group, and TakeGroup locks onto it. In Collide, Squeeze raises the group's AnimProgress while
 * Update lowers it again whenever the finger is up. Once the progress is full the state becomes
 * Complete, and the next drag calls Burst, which finishes the group and returns to None.
 */
#include "src/tools/GameToolHandlerNeedlePimple.h"

#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/PimpleSiteRecord.h"
#include "src/ui/NuvSoundManager.h"

using oto::Vector2;
using oto::Vector3;

namespace {

// The value 256 is 1 << 8, so the ray tests layer 8 alone.
constexpr int kObstacleLayerMask = 256;

void PlayTheSound(const std::string& pPath, float pDelay = 0) {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance())
        sound->PlaySound(pPath, SoundLayer::Main, false, nullptr, 1.0f, pDelay);
}

}  // namespace

void GameToolHandlerNeedlePimple::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();
    m_PimpleStatus = PimpleStatus::None;
    oto::Transform* self = transform();
    // SetProgress moves this first child and not the tool itself, so the needle can push in while
    // the tool stays at the group.
    m_ModelRoot = self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;
    LimitY = -20;

    auto prefab = oto::Prefab::Load(kSiteSetPath);
    if (prefab) {
        // The set is created without a parent, which is why DestroyTool has to remove it.
        m_PimplePosParent = oto::Instantiate(prefab, nullptr);
    } else {
        oto::Debug::LogError(std::string("pimple site set missing: ") + kSiteSetPath);
    }
    oto::Transform* sites = m_PimplePosParent ? m_PimplePosParent->transform() : nullptr;
    const int siteCount = sites != nullptr ? sites->childCount() : 0;

    // A path that was set beforehand is kept; the default in the persistent data folder fills in
    // only for an empty one.
    if (RecordPath.empty()) RecordPath = oto::Application::persistentDataPath() + "/" + m_PimplePosRec;
    // The record is loaded, drawn from and saved before any group is created, so the draw is kept
    // even if the level is left early. The upper bound is exclusive, so 2 or 3 sites are asked
    // for.
    std::vector<int> free = PimpleSiteRecord::Load(RecordPath, siteCount);
    ChosenSites = PimpleSiteRecord::Choose(free, siteCount, oto::Random::Range(2, 4));
    PimpleSiteRecord::Save(RecordPath, free);

    for (int site : ChosenSites) {
        GameObstacleHandler* group =
            GameObstacleHandler::Create(ToolType::NeedlePimple, ObstacleType::Pimple, OutEarParent());
        if (group == nullptr) continue;
        AllObstacles.emplace_back(group);
        const Vector3 at = sites->GetChild(site)->position();
        oto::Transform* t = group->transform();
        // The shift is applied to x and y only; the depth stays that of the site.
        t->SetPosition({at.x + oto::Random::Range(-kSiteJitter, kSiteJitter),
                        at.y + oto::Random::Range(-kSiteJitter, kSiteJitter), at.z});
        t->SetUp({0, 0, 1});
    }
    m_OutClips = LoadClips({"_Sounds/ji_doudou_1", "_Sounds/ji_doudou_2"});
    m_DragClips = LoadClips({"_Sounds/jidou"});
    CreateToolTips(0.6f);
}

void GameToolHandlerNeedlePimple::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerNeedlePimple::ShowToolTips() {
    if (!IsNewTool()) return;
    // The groups from the lowest up; marker i goes with the i-th of them.
    std::vector<GameObstacleHandler*> order;
    for (const auto& group : AllObstacles) {
        if (group) order.push_back(group.get());
    }
    // The sort is stable, so groups at equal height keep their list order and their markers do not
    // swap between calls.
    std::stable_sort(order.begin(), order.end(), [](GameObstacleHandler* a, GameObstacleHandler* b) {
        return a->transform()->position().y < b->transform()->position().y;
    });
    for (size_t i = 0; i < order.size() && i < ToolTips.size(); ++i) {
        GameObstacleHandler* group = order[i];
        // A finished group keeps its place in the order, so the other markers stay with their
        // groups. With heights 3, 1 and 2 and the group at 1 finished, marker 0 is hidden while
        // markers 1 and 2 stay at heights 2 and 3.
        if (group->IsCompleted()) {
            if (ToolTips[i]) ToolTips[i]->SetActive(false);
            continue;
        }
        oto::Transform* root = group->RootTransform();
        ShowTipAt(i, root != nullptr ? root->TransformPoint({0, 0.5f, 0}) : group->transform()->position());
    }
}

void GameToolHandlerNeedlePimple::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    // Recorded before the state check, because Update needs it in Collide to know whether the
    // pimple should relax.
    m_PressDown = pDown;
    if (m_PimpleStatus != PimpleStatus::None) return;
    if (pDown) {
        if (oto::Camera* cam = MainCamera()) m_Placement.Place(*cam, *transform(), pData.delta);
    } else {
        ShowToolTips();
    }
}

// Casts a ray from the camera through the placement's tracked screen point, shifted by OffsetPos.
// The collider may sit on a child, so the handler is looked for up the hierarchy. Finished groups
// are refused, which keeps a burst pimple from being taken again.
GameObstacleHandler* GameToolHandlerNeedlePimple::GroupUnderNeedle() const {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return nullptr;
    const Vector2 point = m_Placement.m_CurScreenPos + OffsetPos;
    oto::RaycastHit hit;
    if (!oto::Physics::Raycast(cam->ScreenPointToRay({point.x, point.y, 0}), hit, 100, kObstacleLayerMask))
        return nullptr;
    auto* group = hit.collider != nullptr
                      ? hit.collider->gameObject()->GetComponentInParent<GameObstacleHandler>()
                      : nullptr;
    if (group == nullptr || group->SelfType != ObstacleType::Pimple || group->IsCompleted()) return nullptr;
    return group;
}

void GameToolHandlerNeedlePimple::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessDrag(pStatus, pData);
    switch (m_PimpleStatus) {
        case PimpleStatus::None: {
            if (pStatus != 1) return;
            oto::Camera* cam = MainCamera();
            if (cam == nullptr) return;
            m_Placement.Place(*cam, *transform(), pData.delta);
            // Once a group is taken the state is no longer None, so later drags go to Squeeze and
            // stop moving the tool.
            if (GameObstacleHandler* group = GroupUnderNeedle()) TakeGroup(*group, pData);
            break;
        }
        case PimpleStatus::Collide:
            // A new drag measures from its own starting point. Without clearing m_MaxDis, a second
            // drag would have to get farther than the longest earlier one before it squeezed at
            // all.
            if (pStatus == 0) {
                m_StartDragPos = pData.position;
                m_DragDir = -transform()->up();
                m_MaxDis = 0;
            } else if (pStatus == 1) {
                Squeeze(pData);
            }
            break;
        case PimpleStatus::Complete:
            if (pStatus == 1) Burst();
            break;
    }
}

// Runs in the middle of a drag, so the current finger position becomes the starting point for
// Squeeze; no drag start will come for this touch. The camera needs no check here, as
// GroupUnderNeedle finds no group without one.
void GameToolHandlerNeedlePimple::TakeGroup(GameObstacleHandler& pGroup, const oto::PointerEventData& pData) {
    m_PimpleStatus = PimpleStatus::Collide;
    m_CurObsHandler = &pGroup;
    oto::Camera* cam = MainCamera();
    const Vector3 screen = cam->WorldToScreenPoint(pGroup.transform()->position());
    // The group's screen point is combined with the placement's own depth, so the needle appears
    // over the group without leaving its working depth.
    const Vector3 at = cam->ScreenToWorldPoint({screen.x, screen.y, m_Placement.m_WorldPlaneZ});
    transform()->SetPosition(at);
    if (m_ModelRoot) m_ModelRoot->transform()->SetLocalPosition(m_ToolMoveStartPos);
    if (EarCenterTrans) EarCenterTrans->transform()->SetPosition(at);
    GameVibrationTool::ShakeSoft();
    m_StartDragPos = pData.position;
    m_DragDir = -transform()->up();
    if (m_GM) {
        m_GM->HandType = HandTipType::UpDown;
        if (IsNewTool()) m_GM->PlayHandTipAnim(0);
    }
    HideToolTips();
}

// Sets the group's blend and the needle's depth from one clamped value, so the two stay in step:
// at 0.25 the needle is a quarter of the way from m_ToolMoveStartPos to m_ToolMoveEndPos. The
// clamp gives exactly 1 at the top, which is what Squeeze tests for.
void GameToolHandlerNeedlePimple::SetProgress(GameObstacleHandler& pGroup, float pProgress) {
    pGroup.AnimProgress = std::clamp(pProgress, 0.0f, 1.0f);
    pGroup.ChangePimBlend(pGroup.AnimProgress);
    if (m_ModelRoot) {
        m_ModelRoot->transform()->SetLocalPosition(
            m_ToolMoveStartPos + (m_ToolMoveEndPos - m_ToolMoveStartPos) * pGroup.AnimProgress);
    }
}

void GameToolHandlerNeedlePimple::Squeeze(const oto::PointerEventData& pData) {
    GameObstacleHandler* group = m_CurObsHandler.get();
    if (group == nullptr) return;
    const GameConfig& config = GameConfig::Instance();
    // Sideways drags tilt the needle.
    LimitY = std::clamp(LimitY - pData.delta.x * oto::Time::deltaTime() * config.PimpleRotateSpeed,
                        -kLimitAngle, kLimitAngle);
    transform()->SetLocalEulerAngles({0, 0, LimitY});

    // Only a finger that gets farther from where the drag began squeezes.
    const Vector2 away = pData.position - m_StartDragPos;
    const float s = away.x * away.x + away.y * away.y;
    // Distances are compared squared, which keeps their order without a root. For squared
    // distances of 9, 25, 16 and 36 the first, second and fourth event squeeze. How far the finger
    // got does not matter for the step, which depends on frame time and PimpleBreakSpeed.
    if (s > m_MaxDis) {
        m_MaxDis = s;
        if (group->AnimProgress < 1) {
            SetProgress(*group, group->AnimProgress + oto::Time::deltaTime() * config.PimpleBreakSpeed);
        } else {
            // Reaching full progress is not enough by itself: it takes one more new greatest
            // distance to get here, and the drag event after that bursts the pimple. From here on
            // Update no longer relaxes it, so lifting the finger loses nothing.
            m_PimpleStatus = PimpleStatus::Complete;
            if (m_GM) {
                m_GM->HandType = HandTipType::Circle8;
                m_GM->StopHandTipAnim();
            }
        }
    }
    if (pData.delta.x != 0 || pData.delta.y != 0) {
        PlayWorkSound(m_DragClips, 0.1f, false);
        StopWorkSoundSoon();
    }
    StartVibration();
}

// Each moving drag event puts the stop off again, so the sound ends 0.1 s after the last one.
void GameToolHandlerNeedlePimple::StopWorkSoundSoon() {
    if (m_WorkSoundClear > 0) oto::TweenManager::Cancel(m_WorkSoundClear);
    m_WorkSoundClear = oto::TweenManager::DelayedCall(
        0.1f, [this] { ClearWorkSound(); }, this);
}

// The state and the distance are reset first, so the tool can go on to the next group while the
// effects of this one still play.
void GameToolHandlerNeedlePimple::Burst() {
    m_PimpleStatus = PimpleStatus::None;
    m_MaxDis = 0;
    if (oto::Camera* cam = MainCamera()) {
        if (oto::Transform* rig = cam->transform()->parent()) {
            // The camera's parent is tilted by -0.75 degrees in 0.1 s and turned back in another
            // 0.1 s, a short jolt that leaves the camera's own rotation alone.
            oto::DOLocalRotate(rig, {-0.75f, 0, 0}, 0.1f).OnComplete([rig] {
                oto::DOLocalRotate(rig, {0, 0, 0}, 0.1f).SetEase(oto::Ease::OutQuad);
            });
        }
    }
    GameVibrationTool::ShakeSuccess();
    GameObstacleHandler* group = m_CurObsHandler.get();
    if (group != nullptr) group->ProcessFinished();
    if (m_OneShotAudio && !m_OutClips.empty()) {
        m_OneShotAudio->clip =
            m_OutClips[static_cast<size_t>(oto::Random::Range(0, static_cast<int>(m_OutClips.size())))];
        m_OneShotAudio->Play();
    }
    PlayTheSound("Sounds/click_003");
    PlayTheSound("_Sounds/baodou", 0.095f);
    // The level waits for the burst to show before it counts the group.
    oto::TweenManager::DelayedCall(
        1.4f,
        [this] {
            if (m_GM) m_GM->CheckAllFinished();
        },
        this);
}

void GameToolHandlerNeedlePimple::Update() {
    if (m_PimpleStatus != PimpleStatus::Collide || m_PressDown) return;
    // Let go, the pimple relaxes.
    if (GameObstacleHandler* group = m_CurObsHandler.get()) {
        // PimpleResumeSpeed is the progress lost per second: at 0.5 a pimple squeezed to 0.4 is
        // back at rest after 0.8 s. SetProgress stops it at 0 and draws the needle back along with
        // it.
        if (group->AnimProgress > 0)
            SetProgress(*group, group->AnimProgress -
                                    oto::Time::deltaTime() * GameConfig::Instance().PimpleResumeSpeed);
    }
}

void GameToolHandlerNeedlePimple::DestroyTool() {
    GameToolHandler::DestroyTool();
    if (m_PimplePosParent) oto::Destroy(m_PimplePosParent.get());
}
