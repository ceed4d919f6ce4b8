/*
 * Scatters crumbs over the canal wall or the outer ear, then lets a moving feather pick them off.
 * InitObstacles fills AllObstacles, and CurTool decides through InEar() which kind of crumb,
 * placement and flick target is used. Each drag move first places the feather, then handles the
 * unfinished crumbs under its tip, moving each crumb's look onto the feather before the crumb is
 * reported. m_TimeCoolDown is written on the outer ear only, so in the canal it holds nothing
 * back.
 */
#include "src/tools/GameToolHandlerFeather.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"

using oto::Vector3;

namespace {

// A bit mask, not a layer index: 16 is 1 << 4, so the ray tests a single layer.
constexpr int kModelLayerMask = 16;

// Shows one child of the crumb's look, chosen at random, and hides the others.
void ShowOneLook(oto::Transform& pLook) {
    if (pLook.childCount() == 0) return;
    const int shown = oto::Random::Range(0, pLook.childCount());
    for (int i = 0; i < pLook.childCount(); ++i) pLook.GetChild(i)->gameObject()->SetActive(i == shown);
}

// The look is the first child of the crumb's root. Callers must test for null, which means there
// is no root or it has no child left.
oto::Transform* LookOf(GameObstacleHandler& pCrumb) {
    oto::Transform* root = pCrumb.RootTransform();
    return root != nullptr && root->childCount() > 0 ? root->GetChild(0) : nullptr;
}

}  // namespace

void GameToolHandlerFeather::Fields(oto::FieldReader& r) {
    GameToolHandler::Fields(r);
    // The key shares its name with the handle CrumbPosParent but fills the path string; the handle
    // is set later, in InitObstacles.
    r("CrumbPosParent", CrumbPosParentPath);
}

void GameToolHandlerFeather::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();
    // The integer Range leaves out its upper bound, as its use with childCount() shows, so this
    // gives 8 to 14 crumbs.
    const int count = oto::Random::Range(8, 15);
    // The position set must exist before the loop, because CreateOutEarCrumb picks its spots from
    // it. Without it the crumbs are still created, but stay where their template puts them.
    if (!InEar()) {
        auto prefab = oto::Prefab::Load(CrumbPosParentPath);
        if (prefab) {
            CrumbPosParent = oto::Instantiate(prefab, OutEarParent());
        } else {
            oto::Debug::LogError("crumb position set missing: " + CrumbPosParentPath);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (InEar()) {
            CreateInEarCrumb();
        } else {
            CreateOutEarCrumb();
        }
    }
}

void GameToolHandlerFeather::CreateInEarCrumb() {
    GameObstacleHandler* crumb = GameObstacleHandler::Create(CurTool, ObstacleType::Crumb, InEarParent());
    if (crumb == nullptr) return;
    AllObstacles.emplace_back(crumb);
    // World z runs from -74.2 to -72.5, so the crumbs spread along the canal's length.
    const Vector3 origin = m_EarInCenterVec + Vector3{0, 0, 1} * oto::Random::Range(-0.2f, 1.5f);
    oto::Transform* t = crumb->transform();
    // The turn must come before the ray, which leaves along the crumb's own down direction.
    // Turning at most 110 degrees either way leaves a gap of 140 degrees without crumbs.
    t->SetLocalEulerAngles({10, 0, oto::Random::Range(-110.0f, 110.0f)});
    if (oto::Transform* look = LookOf(*crumb)) {
        const float s = oto::Random::Range(1.5f, 2.5f);
        look->SetLocalScale({s, s, s});
        ShowOneLook(*look);
    }
    oto::RaycastHit hit;
    if (oto::Physics::Raycast(origin, -t->up(), hit, 100, kModelLayerMask)) t->SetPosition(hit.point);
}

void GameToolHandlerFeather::CreateOutEarCrumb() {
    GameObstacleHandler* crumb = GameObstacleHandler::Create(CurTool, ObstacleType::Crumb, OutEarParent());
    if (crumb == nullptr) return;
    AllObstacles.emplace_back(crumb);
    oto::Transform* root = crumb->RootTransform();
    oto::Transform* spots = CrumbPosParent ? CrumbPosParent->transform() : nullptr;
    if (root != nullptr && spots != nullptr && spots->childCount() > 0) {
        const Vector3 spot = spots->GetChild(oto::Random::Range(0, spots->childCount()))->position();
        // Several crumbs can draw the same spot; the random shift keeps them from stacking
        // exactly.
        const float dx = oto::Random::Range(-0.75f, 0.75f);
        const float dy = oto::Random::Range(-0.75f, 0.75f);
        root->SetPosition(spot + Vector3{dx, dy, 0.5f});
    }
    if (oto::Transform* look = LookOf(*crumb)) {
        const float s = oto::Random::Range(4.0f, 8.0f);
        look->SetLocalScale({s, s, s});
        look->SetUp({0, 0, 1});
        ShowOneLook(*look);
    }
}

void GameToolHandlerFeather::UpdatePosition(const oto::Vector2& pDelta) {
    PlaceInOrOnEar(InEar(), m_CanalPlacement, m_PlanePlacement, pDelta);
}

void GameToolHandlerFeather::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) UpdatePosition(pData.delta);
}

void GameToolHandlerFeather::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    bool flicked = false;
    for (GameObstacleHandler* crumb : ObstaclesUnderTool()) {
        // On the outer ear the first flick ends the loop for this frame. With a duration of 0.5 at
        // time 12.0, the next crumb can go from 12.5 on.
        if (oto::Time::time() < m_TimeCoolDown) break;
        if (crumb->IsCompleted()) continue;
        Vector3 target;
        if (InEar()) {
            oto::Debug::LogError("EEEEEEE ");
            target = {oto::Random::Range(-0.35f, 0.35f), oto::Random::Range(0.0f, 0.1f),
                      oto::Random::Range(-1.8f, -0.13f)};
        } else {
            m_TimeCoolDown = oto::Time::time() + GameConfig::Instance().SocissorWorkDuration;
            target = {oto::Random::Range(-1.35f, 1.35f), oto::Random::Range(0.75f, 7.0f),
                      oto::Random::Range(0.0f, 0.15f)};
        }
        // The crumb's look sticks to the feather, or is tossed up off it.
        if (oto::Transform* look = LookOf(*crumb)) {
            // The target is in the feather's local space, so the look must become its child before
            // the move starts.
            look->SetParent(transform(), true);
            oto::DOLocalMove(look, target, 0.15f).SetEase(oto::Ease::OutQuad);
        }
        ReportFinished(*crumb);
        flicked = true;
    }
    // One pulse per drag step, however many crumbs were taken.
    if (flicked) GameVibrationTool::ShakeMedium();
}

void GameToolHandlerFeather::DestroyTool() {
    GameToolHandler::DestroyTool();
    if (CrumbPosParent) oto::Destroy(CrumbPosParent.get());
}

void GameToolHandlerFeather::OnShowArrived() {
    // A zero delta seats the feather on the canal wall without any finger movement; the outer-ear
    // feather waits for the first touch.
    if (InEar()) UpdatePosition({0, 0});
}
