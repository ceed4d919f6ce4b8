/*
 * Lays foam over the dirt in the canal: the tool follows the finger along the wall, and an
 * unfinished spot inside its trigger gets a cluster of bubbles and is reported finished.
 * InitObstacles has to run first, as it fills AllObstacles and finds the dirt layer's material.
 * Drag moves then drive the work, and the report that completes the last spot starts that
 * material's fade. Bubbles hang under the in-ear parent, so m_Bubbles tracks them for DestroyTool.
 */
#include "src/tools/GameToolHandlerBubbleCreate.h"

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"

using oto::Vector3;

namespace {

// A mask with only bit 4 set (16 = 1 << 4).
constexpr int kModelLayerMask = 16;

}  // namespace

void GameToolHandlerBubbleCreate::InitObstacles(const LevelGld& /*pLevelGld*/) {
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    // Cleared before the load, so a missing group leaves an empty list, which ProcessDrag handles.
    AllObstacles.clear();
    const int n = oto::Random::Range(1, 4);
    const std::string path = GameObstacleHandler::ResourcePath(TargetObstacle, n);
    auto prefab = oto::Prefab::Load(path);
    if (!prefab) {
        oto::Debug::LogError("obstacle group missing: " + path);
        return;
    }
    DirtyParent = oto::Instantiate(prefab, InEarParent());
    oto::Transform* group = DirtyParent->transform();
    // The dirt layer is the first child of the group's first child; without a renderer there, no
    // material is picked up to fade.
    if (group->childCount() > 0 && group->GetChild(0)->childCount() > 0) {
        if (auto* layer = group->GetChild(0)->GetChild(0)->gameObject()->GetComponent<oto::Renderer>())
            DirtyMat = layer->material();
    }
    for (GameObstacleHandler* spot : DirtyParent->GetComponentsInChildren<GameObstacleHandler>(true)) {
        spot->Init(CurTool, TargetObstacle);
        AllObstacles.emplace_back(spot);
    }
}

void GameToolHandlerBubbleCreate::UpdatePosition(const oto::Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    m_Placement.Follow(*cam, *transform(), pDelta, m_EarInCenterVec);
}

void GameToolHandlerBubbleCreate::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) UpdatePosition(pData.delta);
}

void GameToolHandlerBubbleCreate::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    // With nothing to work on (no foam left for the wiper, an obstacle resource missing) no
    // obstacle would ever report the tool done: the first move does, so the level goes on.
    if (AllObstacles.empty()) {
        if (m_GM) m_GM->CheckAllFinished();
        return;
    }
    bool covered = false;
    for (GameObstacleHandler* spot : ObstaclesUnderTool()) {
        // Finished spots are still listed; without this skip, a tool resting on one would add foam
        // and report it again on every move.
        if (spot->IsCompleted()) continue;
        CoverWithFoam(*spot);
        covered = true;
    }
    // One pulse per move, however many spots it covered.
    if (covered) StartVibration();
}

void GameToolHandlerBubbleCreate::CoverWithFoam(GameObstacleHandler& pSpot) {
    const Vector3 spot = pSpot.transform()->position();
    const int count = oto::Random::Range(4, 8);
    for (int i = 0; i < count; ++i) MakeBubble(spot);
    // Has to precede the IsFinished check, which would otherwise still find this spot open.
    ReportFinished(pSpot);
    // Only the last spot's foam hides the dirt layer (IsFinished is true from then on).
    if (IsFinished()) FadeDirtLayer();
}

// The bubbles of one spot share the same ray, from m_EarInCenterVec through the spot to the wall;
// random offsets of the inner look spread them. If the two points coincide there is no direction
// to normalize, so the ray is skipped and, as on a miss, the bubble stays where Create put it.
void GameToolHandlerBubbleCreate::MakeBubble(const Vector3& pTowards) {
    GameObstacleHandler* bubble = GameObstacleHandler::Create(CurTool, ObstacleType::BubbleDirty, InEarParent());
    if (bubble == nullptr) return;
    m_Bubbles.emplace_back(bubble);
    oto::Transform* t = bubble->transform();
    const Vector3 toSpot = pTowards - m_EarInCenterVec;
    oto::RaycastHit hit;
    if (glm::length(toSpot) > 1e-5f &&
        oto::Physics::Raycast(m_EarInCenterVec, glm::normalize(toSpot), hit, 100, kModelLayerMask)) {
        t->SetPosition(hit.point + hit.normal * 0.01f);
        t->SetUp(hit.normal);
    }
    bubble->ChangeMat();
    oto::Transform* root = bubble->RootTransform();
    if (root == nullptr || root->childCount() == 0) return;
    oto::Transform* look = root->GetChild(0);
    // Zero scale hides the bubble during its delay; the slowest is full size after 0.3 + 0.15 =
    // 0.45 s.
    look->SetLocalScale({0, 0, 0});
    look->SetLocalPosition(
        {oto::Random::Range(-0.6f, 0.6f), oto::Random::Range(0.0f, 0.1f), oto::Random::Range(-0.6f, 0.6f)});
    const float size = oto::Random::Range(0.15f, 0.45f);
    oto::DOScale(look, size, 0.15f).SetDelay(oto::Random::Range(0.0f, 0.3f)).SetLink(bubble);
}

void GameToolHandlerBubbleCreate::FadeDirtLayer() {
    if (!DirtyMat) return;
    // The callback's own shared pointer keeps the material alive while the tween runs; only alpha
    // changes.
    std::shared_ptr<oto::Material> mat = DirtyMat;
    const oto::Color start = mat->GetColor("_Color");
    oto::TweenManager::Value(start.a, 0.0f, kDirtFadeSeconds, [mat, start](float a) {
        mat->SetColor("_Color", {start.r, start.g, start.b, a});
    }).SetLink(this);
}

void GameToolHandlerBubbleCreate::DestroyTool() {
    // Bubbles a wiper collected went with the wiper; the rest would stay in the canal for good.
    for (const auto& bubble : m_Bubbles) {
        if (bubble) oto::Destroy(bubble->gameObject());
    }
    m_Bubbles.clear();
    oto::GameObject* group = DirtyParent.get();
    GameToolHandler::DestroyTool();
    if (group != nullptr && DirtyParent) oto::Destroy(group);
}

void GameToolHandlerBubbleCreate::OnShowArrived() {
    // A zero delta still sets the anchor and casts the ray, so the tool is seated without a touch.
    UpdatePosition({0, 0});
}
