/*
 * Plants up to three thorns on the outer ear and lets the player pull them out one by one.
 * ProcessDrag runs the cycle through m_PimpleStatus: None follows the finger and looks for a thorn
 * by raycast, TakeHold grips it under Effect, Collide passes downward moves to Pull, and Complete
 * hands the next move to Yank. Yank stays in Effect while a delayed call and tweens finish the
 * thorn, send the tweezers to rest and set None again. m_CurObsHandler holds the thorn from the
 * grip until then. DestroyTool also removes the site objects made in InitObstacles.
 */
#include "src/tools/GameToolHandlerClipThrons.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/PickingTips.h"
#include "src/ui/NuvSoundManager.h"

using oto::Vector3;

namespace {

constexpr const char* kThornTipName = "thorn_acne_001";
constexpr float kGripSeconds = 0.2f;

// Searches depth first and returns the first match; pRoot's own name is not tested, and a null
// root gives null.
oto::Transform* FindByName(oto::Transform* pRoot, const std::string& pName) {
    if (pRoot == nullptr) return nullptr;
    for (int i = 0; i < pRoot->childCount(); ++i) {
        oto::Transform* child = pRoot->GetChild(i);
        if (child->gameObject()->name() == pName) return child;
        if (oto::Transform* deeper = FindByName(child, pName)) return deeper;
    }
    return nullptr;
}

// The animated part serves as the thorn's body: PlantThorn tilts it and Yank carries it off, and
// both skip that work when there is no animator.
oto::Transform* AnimatorTransform(GameObstacleHandler& pThorn) {
    oto::Animator* anim = pThorn.SelfAnimator.get();
    return anim != nullptr ? anim->transform() : nullptr;
}

Vector3 GripPoint(GameObstacleHandler& pThorn) {
    oto::Transform* grip = pThorn.PivotTransform();
    return grip != nullptr ? grip->position() : pThorn.transform()->position();
}

void PlaySound(const char* pPath) {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance()) sound->PlaySound(pPath);
}

}  // namespace

void GameToolHandlerClipThrons::InitObstacles(const LevelGld& /*pLevelGld*/) {
    m_ClipSmr = GetComponentInChildren<oto::SkinnedMeshRenderer>();
    picking::SetTips(m_ClipSmr.get(), 0);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    m_PimpleStatus = PimpleStatus::None;
    m_ModelRoot = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
    AllObstacles.clear();

    auto prefab = oto::Prefab::Load(kSitesPath);
    if (!prefab) {
        oto::Debug::LogError(std::string("thorn sites missing: ") + kSitesPath);
    } else {
        m_PimplePosParent = oto::Instantiate(prefab, nullptr);
        // Each thorn at a site of its own.
        std::vector<oto::Transform*> sites;
        oto::Transform* parent = m_PimplePosParent->transform();
        for (int i = 0; i < parent->childCount(); ++i) sites.push_back(parent->GetChild(i));
        // The upper bound is left out: 2 or 3 thorns, or fewer if the prefab has fewer sites.
        const int count = oto::Random::Range(2, 4);
        for (int i = 0; i < count && !sites.empty(); ++i) {
            const int at = oto::Random::Range(0, static_cast<int>(sites.size()));
            oto::Transform* site = sites[static_cast<std::size_t>(at)];
            sites.erase(sites.begin() + at);
            PlantThorn(*site);
        }
    }
    m_OutClips = LoadClips({"_Sounds/jidou"});
    CreateToolTips(0.75f);
}

void GameToolHandlerClipThrons::PlantThorn(oto::Transform& pSite) {
    // 1, 2 or 3; the same number picks the template and goes into the manager's colour list.
    const int color = oto::Random::Range(1, 4);
    GameObstacleHandler* thorn =
        GameObstacleHandler::Create(ToolType::ClipThron, ObstacleType::Throns, OutEarParent(), color, true);
    if (thorn == nullptr) return;
    AllObstacles.emplace_back(thorn);
    if (m_GM) m_GM->thronsColorList.push_back(color);
    oto::Debug::Log("耳刺的颜色：" + std::to_string(color));
    if (oto::Transform* body = AnimatorTransform(*thorn)) {
        body->SetLocalPosition({0, 0, -0.25f});
        body->SetLocalEulerAngles({oto::Random::Range(-35.0f, -20.0f), oto::Random::Range(-10.0f, -5.0f), 0});
        if (oto::Transform* tip = FindByName(body, kThornTipName)) tip->SetLocalEulerAngles({60, 0, 0});
    }
    // Stuck into the skin where a ray from in front of the site meets the ear.
    oto::RaycastHit hit;
    // Starts 5 units in front of the site on z and looks back along -z, hitting only the layers in
    // kOuterEarMask.
    if (oto::Physics::Raycast(pSite.position() + Vector3{0, 0, 1} * 5.0f, {0, 0, -1}, hit, 100,
                              kOuterEarMask)) {
        // Only x and y come from the hit, and z is fixed at -62. A hit at (10, 65) puts the thorn
        // between 9.75 and 10.1 in x and between 64.75 and 65.25 in y. On a miss it stays where it
        // was created.
        thorn->transform()->SetPosition({hit.point.x + oto::Random::Range(-0.25f, 0.1f),
                                         hit.point.y + oto::Random::Range(-0.25f, 0.25f), -62});
    }
}

void GameToolHandlerClipThrons::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerClipThrons::ShowToolTips() {
    ShowTipsInOrder([](GameObstacleHandler& a,
                       GameObstacleHandler& b) { return a.transform()->position().y < b.transform()->position().y; },
                    picking::AboveBody, false);
}

void GameToolHandlerClipThrons::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) m_Placement.Place(*cam, *transform(), pDelta);
}

// Goes through the screen and back: the result keeps pWorld's place on the screen but lies at the
// depth the tool is placed at. Without a camera the point is returned unchanged.
Vector3 GameToolHandlerClipThrons::OnPlane(const Vector3& pWorld) const {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return pWorld;
    const Vector3 screen = cam->WorldToScreenPoint(pWorld);
    return cam->ScreenToWorldPoint({screen.x, screen.y, m_Placement.m_WorldPlaneZ});
}

void GameToolHandlerClipThrons::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    m_PressDown = pDown;
    if (m_PimpleStatus != PimpleStatus::None) return;
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        ShowToolTips();
    }
}

GameObstacleHandler* GameToolHandlerClipThrons::ThornUnderTool() const {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return nullptr;
    // Straight through the tweezers' own point on the screen.
    const Vector3 screen = cam->WorldToScreenPoint(transform()->position());
    oto::RaycastHit hit;
    // Only the hit the ray reports counts: if it belongs to a finished thorn the answer is null,
    // with no look at what lies behind.
    if (!oto::Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), hit, 200, kObstacleMask)) {
        return nullptr;
    }
    if (hit.collider == nullptr) return nullptr;
    auto* thorn = hit.collider->gameObject()->GetComponentInParent<GameObstacleHandler>();
    if (thorn == nullptr || thorn->SelfType != ObstacleType::Throns || thorn->IsCompleted()) return nullptr;
    return thorn;
}

void GameToolHandlerClipThrons::TakeHold(GameObstacleHandler& pThorn) {
    // Moves are ignored until the tweezers have arrived 0.2 seconds later; only then can pulling
    // start.
    m_PimpleStatus = PimpleStatus::Effect;
    m_CurObsHandler = &pThorn;
    picking::ShowPullHint(m_GM.get(), IsNewTool());
    HideToolTips();
    oto::DOKill(transform());  // a grip during the fly-in ends it
    oto::DOMove(transform(), OnPlane(GripPoint(pThorn)), kGripSeconds).SetLink(this).OnComplete([this] {
        GameVibrationTool::ShakeSoft();
        m_PimpleStatus = PimpleStatus::Collide;
    });
    picking::RunTips(m_ClipSmr.get(), 0, 100, kGripSeconds, this);
    PlaySound("_Sounds/ji_doudou_2");
}

void GameToolHandlerClipThrons::Pull(GameObstacleHandler& pThorn) {
    // The move that reaches kPullLimit still pulls; the next downward one only changes the status,
    // and the yank waits for one more move.
    if (pThorn.AnimProgress < kPullLimit) {
        PlayWorkSound(m_OutClips, 0.1f, true);
        picking::AdvancePull(pThorn, GameConfig::Instance().ThronAnimSpeed, kPullLimit);
        transform()->SetPosition(OnPlane(GripPoint(pThorn)));
    } else {
        m_PimpleStatus = PimpleStatus::Complete;
        picking::EndPullHint(m_GM.get());
    }
    StartVibration();
}

void GameToolHandlerClipThrons::Yank(GameObstacleHandler& pThorn) {
    m_PimpleStatus = PimpleStatus::Effect;
    GameVibrationTool::ShakeSuccess();
    PlaySound("_Sounds/tap_end");
    oto::Transform* t = transform();
    oto::Handle<oto::GameObject> body;
    if (oto::Transform* b = AnimatorTransform(pThorn)) {
        // Hung on the tweezers before they jump 4 units down, so that the jump takes the body with
        // it.
        b->SetParent(t, true);
        body = b->gameObject();
    }
    t->SetPosition(t->position() - Vector3{0, 4, 0});
    // The jolt of the yank.
    if (oto::Camera* cam = MainCamera()) {
        // The camera's parent is tilted, so the camera's own rotation is left alone. There and
        // back takes 0.2 seconds and ends before the delayed call at 0.3.
        if (oto::Transform* rig = cam->transform()->parent()) {
            oto::DOLocalRotate(rig, {-0.75f, 0, 0}, 0.1f).SetLink(this).OnComplete([rig] {
                oto::DOLocalRotate(rig, {0, 0, 0}, 0.1f).SetEase(oto::Ease::OutQuad);
            });
        }
    }
    oto::Handle<GameObstacleHandler> thorn(&pThorn);
    oto::TweenManager::DelayedCall(
        0.3f,
        [this, thorn, body] {
            if (GameObstacleHandler* th = thorn.get()) {
                // Back under its thorn first: the tip search below starts at the thorn and would
                // miss a body still hanging on the tweezers.
                if (oto::GameObject* b = body.get()) b->transform()->SetParent(th->transform(), true);
                th->ProcessFinished();
                if (oto::Transform* tip = FindByName(th->transform(), kThornTipName)) {
                    oto::DOScale(tip, 0.0f, 0.2f).SetLink(th);
                }
            }
            oto::DOMove(transform(), kRestPosition, 0.2f).SetLink(this);
            // The tips open in the same 0.2 seconds as the move to rest, so moves are ignored for
            // about 0.5 seconds in all.
            picking::RunTips(m_ClipSmr.get(), 100, 0, 0.2f, this, [this] {
                m_PimpleStatus = PimpleStatus::None;
                m_CurObsHandler = nullptr;
                if (m_GM) m_GM->CheckAllFinished();
                if (oto::Camera* cam = MainCamera()) {
                    // The next drag goes on from the rest position and not from the old finger
                    // position. The stored point leaves out the offset: a tool at (540, 900) with
                    // an offset of (0, 200) gives (540, 700).
                    const Vector3 screen = cam->WorldToScreenPoint(transform()->position());
                    m_Placement.m_CurScreenPos = oto::Vector2{screen.x, screen.y} - m_Placement.OffsetPos;
                }
            });
        },
        this);
}

void GameToolHandlerClipThrons::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    switch (m_PimpleStatus) {
        case PimpleStatus::None:
            UpdatePosition(pData.delta);
            if (GameObstacleHandler* thorn = ThornUnderTool()) TakeHold(*thorn);
            break;
        case PimpleStatus::Collide:
            if (pData.delta.y < 0) {
                if (GameObstacleHandler* thorn = m_CurObsHandler.get()) Pull(*thorn);
            }
            break;
        case PimpleStatus::Complete:
            if (GameObstacleHandler* thorn = m_CurObsHandler.get()) Yank(*thorn);
            break;
        case PimpleStatus::Effect:
            break;
    }
}

void GameToolHandlerClipThrons::DestroyTool() {
    GameToolHandler::DestroyTool();
    // Instantiated with no parent, so it is not under the tool and has to be destroyed here.
    if (m_PimplePosParent) oto::Destroy(m_PimplePosParent.get());
}
