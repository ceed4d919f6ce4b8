/*
 * Runs the canal syringe as a small state machine held in m_Status. In None the tool follows the
 * finger until a drag touches an unfinished pimple; Stab then switches to Effect while the tweens
 * play and ends in Collide. There Update calls Inject on each frame with the finger down, which
 * raises m_BlendValue and shrinks the pimple. At 100 the state goes through Effect back to None,
 * and the pimple is reported as finished on the way.
 */
#include "src/tools/GameToolHandlerNeedleInEar.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/ui/NuvSoundManager.h"

using oto::Vector3;

namespace {

// The value 16 is 1 << 4, so rays cast with it test layer 4 alone.
constexpr int kModelLayerMask = 16;
// The syringe's tip may not climb above the screen height of this point of the canal.
const Vector3 kUpperBoundPoint{3.320737f, 64.3131f, -71.72209f};

void PlayTheSound(const std::string& pPath) {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance()) sound->PlaySound(pPath);
}

}  // namespace

void GameToolHandlerNeedleInEar::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    AllObstacles.clear();
    m_ClipSmr = GetComponentInChildren<oto::SkinnedMeshRenderer>(true);
    m_BlendValue = 0;
    // The mesh has to be looked up before this call, since SetPlunger writes the weight to
    // m_ClipSmr.
    SetPlunger(0);
    if (EarCenterTrans) {
        EarCenterTrans->SetActive(false);
        EarCenterTrans->transform()->SetPosition({3.32f, 64.44f, -75});
    }

    oto::GameObject* group = InstantiateGroup(kGroupPath, InEarParent());
    m_ObsParent = group;
    std::vector<oto::Transform*> sites;
    if (group != nullptr) {
        for (int i = 0; i < group->transform()->childCount(); ++i)
            sites.push_back(group->transform()->GetChild(i));
    }
    // The upper bound is exclusive, so this asks for 2 or 3 pimples, cut down to the number of
    // sites. A missing group leaves no sites and the loop does not run.
    const int count = std::min(oto::Random::Range(2, 4), static_cast<int>(sites.size()));
    for (int i = 0; i < count; ++i) {
        // A site of its own for each pimple.
        const int at = oto::Random::Range(0, static_cast<int>(sites.size()));
        const Vector3 site = sites[static_cast<size_t>(at)]->position();
        // The drawn site is removed even if creating the pimple then fails. As count is at most
        // the number of sites, the list cannot run empty before a draw.
        sites.erase(sites.begin() + at);
        GameObstacleHandler* pimple =
            GameObstacleHandler::Create(ToolType::NeedleInEar, ObstacleType::PimpleInEar, InEarParent());
        if (pimple == nullptr) continue;
        AllObstacles.emplace_back(pimple);
        const Vector3 origin =
            site + Vector3{oto::Random::Range(-0.25f, 0.25f), 0, oto::Random::Range(-0.5f, 0.5f)};
        oto::Transform* t = pimple->transform();
        const float s = oto::Random::Range(0.95f, 1.2f);
        t->SetLocalScale({s, s, s});
        // This position stays if the ray below finds nothing. On a hit the pimple stands along the
        // wall's normal, lifted by 0.03: a hit at height 60 with the normal straight up puts it at
        // 60.03.
        t->SetPosition(origin);
        oto::RaycastHit hit;
        if (oto::Physics::Raycast(origin, {0, -1, 0}, hit, 100, kModelLayerMask)) {
            t->SetUp(hit.normal);
            t->SetPosition(hit.point + hit.normal * 0.03f);
        }
    }
    m_OutClips = LoadClips({"_Sounds/jidou"});
    CreateToolTips(1);
}

void GameToolHandlerNeedleInEar::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerNeedleInEar::ShowToolTips() {
    ShowFirstUnfinishedTip([](GameObstacleHandler& pPimple) {
        oto::Transform* root = pPimple.RootTransform();
        // With two or more children under the root, the second one gives the marker its place;
        // otherwise the pimple's own position does.
        if (root != nullptr && root->childCount() > 1) return root->GetChild(1)->position();
        return pPimple.transform()->position();
    });
}

void GameToolHandlerNeedleInEar::UpdatePosition(const oto::Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    oto::Transform* t = transform();
    // The anchor is taken once, from where the tool stands, and must exist before Place applies a
    // move. The ear centre is put at the tool's x and z first.
    if (!m_Placement.AnchorSet()) {
        const Vector3 pos = t->position();
        if (EarCenterTrans) EarCenterTrans->transform()->SetPosition({pos.x, 65.5f, pos.z});
        m_Placement.AnchorAtTool(*cam, *t, kUpperBoundPoint);
    }
    m_Placement.Place(*cam, *t, pDelta, GameConfig::Instance().SpoonSpeedFar);
}

void GameToolHandlerNeedleInEar::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    // Recorded in every state, because Update reads it during the injection, when the finger no
    // longer moves the tool.
    m_PressDown = pDown;
    if (pDown && m_Status == ClipStatus::None) UpdatePosition(pData.delta);
}

void GameToolHandlerNeedleInEar::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessDrag(pStatus, pData);
    if (pStatus != 1 || m_Status != ClipStatus::None) return;
    UpdatePosition(pData.delta);
    for (GameObstacleHandler* pimple : ObstaclesUnderTool()) {
        if (!pimple->IsCompleted()) {
            Stab(*pimple);
            // Stab has changed the state, so a second pimple under the tool must not be taken in
            // the same drag.
            return;
        }
    }
}

void GameToolHandlerNeedleInEar::Stab(GameObstacleHandler& pPimple) {
    // Leaving None first makes further drags and presses stop moving the tool while the tweens
    // run.
    m_Status = ClipStatus::Effect;
    CurHandler = &pPimple;
    oto::Transform* t = transform();
    const Vector3 up = pPimple.transform()->up();
    t->SetPosition(pPimple.transform()->position() + up * 0.15f);
    if (oto::Transform* root = PrefabRootTransform()) {
        // The syringe turns its axis onto the pimple.
        const Vector3 from = root->forward();
        oto::TweenManager::Value(0.0f, 1.0f, 0.3f, [root, from, up](float f) {
            const Vector3 dir = from + (up - from) * f;
            // Blending two opposite directions passes through zero halfway, and a zero vector
            // cannot be normalized, so that step is skipped.
            if (glm::length(dir) > 1e-5f) root->SetForward(glm::normalize(dir));
        }).SetLink(this);
        if (root->childCount() > 0) {
            oto::Transform* syringe = root->GetChild(0);
            oto::DOKill(syringe);
            // The syringe draws back for 0.3 s, waits 0.4 s and thrusts for 0.15 s. That makes
            // 0.85 s, the same time the branch without a syringe child waits before it enters
            // Collide.
            oto::DOLocalMove(syringe, {0, 0, 2}, 0.3f).SetLink(this).OnComplete([this, syringe] {
                oto::DOLocalMove(syringe, {0, 0, 0}, 0.15f)
                    .SetDelay(0.4f)
                    .SetEase(oto::Ease::InBack)
                    .SetLink(this)
                    .OnComplete([this] {
                        PlayTheSound("_Sounds/bug-poison-inject");
                        m_Status = ClipStatus::Collide;
                        // Clearing the flag means a finger held down since the touch does not
                        // inject; the player has to lift it and press again.
                        m_PressDown = false;
                        if (oto::Transform* r = PrefabRootTransform()) {
                            if (auto* particle =
                                    r->gameObject()->GetComponentInChildren<oto::ParticleSystem>())
                                particle->Play();
                        }
                    });
            });
        } else {
            oto::TweenManager::DelayedCall(
                0.85f,
                [this] {
                    m_Status = ClipStatus::Collide;
                    m_PressDown = false;
                },
                this);
        }
    }
    HideToolTips();
    if (m_GM) {
        m_GM->HandType = HandTipType::Press;
        if (IsNewTool()) m_GM->PlayHandTipAnim(0);
    }
}

// The value is stored even when there is no mesh or blend shape, so the injection can still reach
// 100. The clamp makes it land on exactly 100, which ends the filling in Inject.
void GameToolHandlerNeedleInEar::SetPlunger(float pValue) {
    m_BlendValue = std::clamp(pValue, 0.0f, 100.0f);
    if (m_ClipSmr && m_ClipSmr->blendShapeCount() > 0) m_ClipSmr->SetBlendShapeWeight(0, m_BlendValue);
}

void GameToolHandlerNeedleInEar::Update() {
    if (m_Status == ClipStatus::Collide && m_PressDown) Inject();
}

void GameToolHandlerNeedleInEar::Inject() {
    const GameConfig& config = GameConfig::Instance();
    const float dt = oto::Time::deltaTime();
    // NeedleInSpeed is the share of the full stroke per second: at 0.5 a frame of 0.02 s adds 1,
    // and the plunger needs 2 s of holding. Lifting the finger only pauses this, as nothing lowers
    // the value on release.
    SetPlunger(m_BlendValue + dt * config.NeedleInSpeed * 100);
    GameObstacleHandler* pimple = CurHandler.get();
    if (pimple != nullptr) {
        // The pimple goes down as the medicine goes in (never through zero).
        oto::Transform* t = pimple->transform();
        const Vector3 s = t->localScale() - Vector3{1, 1, 1} * (dt * config.PimpleInSpeed);
        t->SetLocalScale({std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)});
    }
    if (m_BlendValue < 100) {
        PlayWorkSound(m_OutClips, 0.1f, false);
        StopWorkSoundSoon();
    } else {
        // Effect keeps Update from calling Inject again while the closing tweens run. The pimple
        // is gone after 0.1 s; the syringe starts turning back at 0.1 s, with the plunger reset,
        // and the tool is free again at 0.2 s.
        m_Status = ClipStatus::Effect;
        ClearWorkSound();
        if (pimple != nullptr) {
            oto::DOScale(pimple->transform(), 0.0f, 0.1f)
                .SetLink(this)
                .OnComplete([this, done = oto::Handle<GameObstacleHandler>(pimple)] {
                    // The handle is checked again because the pimple may have been destroyed while
                    // the tween ran.
                    if (GameObstacleHandler* p = done.get()) ReportFinished(*p);
                    ShowToolTips();
                });
        }
        if (oto::Transform* root = PrefabRootTransform()) {
            oto::DOLocalRotate(root, {10, 0, 0}, 0.1f)
                .SetDelay(0.1f)
                .SetLink(this)
                .OnStart([this] { SetPlunger(0); })
                .OnComplete([this] { m_Status = ClipStatus::None; });
        } else {
            SetPlunger(0);
            m_Status = ClipStatus::None;
        }
        if (m_GM) {
            m_GM->HandType = HandTipType::Circle8;
            m_GM->StopHandTipAnim();
        }
        PlayTheSound("_Sounds/tap_end");
    }
    StartVibration();
}

// Each injecting frame cancels the pending stop and sets a new one, so the sound lasts until 0.1 s
// after the last such frame. The starting value -1 means that no stop is pending.
void GameToolHandlerNeedleInEar::StopWorkSoundSoon() {
    if (m_WorkSoundClear > 0) oto::TweenManager::Cancel(m_WorkSoundClear);
    m_WorkSoundClear = oto::TweenManager::DelayedCall(
        0.1f, [this] { ClearWorkSound(); }, this);
}

void GameToolHandlerNeedleInEar::DestroyTool() {
    GameToolHandler::DestroyTool();
    // The site group was created under the ear's parent and not under the tool, so it is removed
    // here by itself.
    if (m_ObsParent) oto::Destroy(m_ObsParent.get());
}

void GameToolHandlerNeedleInEar::OnShowArrived() {
    // The zero move also sets the placement's anchor if there is none yet, so the anchor is the
    // spot where the tool arrived.
    if (m_Status == ClipStatus::None) UpdatePosition({0, 0});
}
