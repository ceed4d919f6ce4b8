/*
 * Burns targets off up to three randomly chosen ear models with a beam that follows the finger.
 * InitObstacles loads the models, gathers their targets in AllObstacles and looks up the beam and
 * burn effects. A press starts the beam, a drag moves the tool and then calls Burn, and a release
 * stops the beam and marks the next target. The canal and the outer ear share this path; InEar
 * picks the placement, model names, ray layer and box size.
 */
#include "src/tools/GameToolHandlerLaser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/GameToolCollider.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvSoundManager.h"

using oto::Vector2;
using oto::Vector3;

// The list sets the odds: of its twelve entries five are 1, five are 2 and two are 3, so a full
// bag hands out 21 models over twelve levels.
std::vector<int> GameToolHandlerLaser::FullCountBag() {
    return {1, 2, 3, 1, 2, 3, 1, 2, 1, 2, 1, 2};
}

// A drawn entry leaves the bag, so between two refills no count comes up more often than the bag
// holds it. The refill has to come before the draw, or the index would be taken from an empty
// range.
int GameToolHandlerLaser::DrawModelCount() {
    if (RandomCountList.empty()) RandomCountList = FullCountBag();
    const int i = oto::Random::Range(0, static_cast<int>(RandomCountList.size()));
    const int k = RandomCountList[static_cast<std::size_t>(i)];
    RandomCountList.erase(RandomCountList.begin() + i);
    return k;
}

// The number is padded with zeros to three digits: 2 on the outer ear gives thick_ears_002.
std::string GameToolHandlerLaser::ModelPath(ToolType pType, int pNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", pNumber);
    return std::string(pType == ToolType::LaserInEar ? "inthick_ears_" : "thick_ears_") + digits;
}

void GameToolHandlerLaser::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    m_ObsParents.clear();
    AllObstacles.clear();

    const int count = DrawModelCount();
    std::vector<int> numbers = {1, 2, 3};
    if (InEar()) numbers.push_back(4);
    oto::Transform* parent = InEar() ? InEarParent() : OutEarParent();
    m_RayCheckLayer = InEar() ? 12 : 11;
    // A picked number leaves the list, so no model appears twice in a level. A model that fails to
    // load still uses up its turn, and the level then gets fewer models than count.
    for (int i = 0; i < count && !numbers.empty(); ++i) {
        const int pick = oto::Random::Range(0, static_cast<int>(numbers.size()));
        const int n = numbers[static_cast<std::size_t>(pick)];
        numbers.erase(numbers.begin() + pick);
        const std::string path = ModelPath(CurTool, n);
        auto prefab = oto::Prefab::Load(path);
        if (!prefab) {
            oto::Debug::LogError("laser target model missing: " + path);
            continue;
        }
        oto::GameObject* model = oto::Instantiate(prefab, parent);
        m_ObsParents.emplace_back(model);
        for (GameObstacleHandler* target : model->GetComponentsInChildren<GameObstacleHandler>(true)) {
            // Burn later accepts only targets whose SelfType equals TargetObstacle, the value
            // handed over here.
            target->Init(CurTool, TargetObstacle);
            AllObstacles.emplace_back(target);
        }
    }

    // A single marker, over the next target.
    if (IsNewTool()) {
        if (auto tip = oto::Prefab::Load(CircleTipPrefab)) {
            auto* dialogs = NuvFramework::NuvDialogManager::Instance();
            oto::Transform* ui = dialogs != nullptr && dialogs->uiParent ? dialogs->uiParent->transform() : nullptr;
            oto::GameObject* marker = oto::Instantiate(tip, ui);
            marker->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
            marker->SetActive(false);
            ToolTips = {oto::Handle<oto::GameObject>(marker)};
        }
    }

    if (oto::Transform* root = PrefabRootTransform()) {
        LaserParticle = root->gameObject()->GetComponentInChildren<oto::ParticleSystem>(true);
    }
    if (auto* beam = LaserParticle.get()) beam->Stop(true);
    if (oto::GameObject* skin = SkinModel()) {
        const char* effect = InEar() ? "LaserInEar_effect" : "LaserOutEar_effect";
        if (oto::Transform* child = skin->transform()->Find(effect)) {
            HitParticle = child->gameObject()->GetComponent<oto::ParticleSystem>();
        }
    }
}

void GameToolHandlerLaser::Show(int pStep) {
    GameToolHandler::Show(pStep);
    // Burnt targets drop fast off the outer ear.
    if (!InEar()) oto::Physics::gravity = {0, -40.8f, 0};
    ShowToolTips();
}

void GameToolHandlerLaser::ShowToolTips() {
    if (!IsNewTool() || ToolTips.empty() || !ToolTips[0]) return;
    GameObstacleHandler* next = nullptr;
    // The lowest unfinished target wins, and at equal height the earlier one in the list. With
    // heights 4, 2 and 3 and the one at 2 finished, the marker goes to 3.
    for (const auto& target : AllObstacles) {
        if (!target || target->IsCompleted()) continue;
        if (next == nullptr || target->transform()->position().y < next->transform()->position().y) {
            next = target.get();
        }
    }
    if (next == nullptr) {
        ToolTips[0]->SetActive(false);
        return;
    }
    ShowTipAt(0, next->transform()->position());
}

void GameToolHandlerLaser::UpdatePosition(const Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    if (InEar()) {
        m_CanalPlacement.Follow(*cam, *transform(), pDelta, m_EarInCenterVec);
    } else {
        m_PlanePlacement.Place(*cam, *transform(), pDelta);
    }
}

void GameToolHandlerLaser::OnShowArrived() {
    // The zero move runs the canal placement once on arrival, before the finger has moved.
    if (InEar()) UpdatePosition({0, 0});
}

void GameToolHandlerLaser::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        if (auto* beam = LaserParticle.get()) beam->Play(true);
        UpdatePosition(pData.delta);
        if (auto* sound = NuvFramework::NuvSoundManager::Instance()) {
            sound->PlayOnTarget(gameObject(), kBeamSound, SoundLayer::Main, true, kBeamVolume);
        }
        GameVibrationTool::ShakeSoft();
    } else {
        StopBeam();
        // Burn hides the marker when it hits something, so the search is made again here and lands
        // on a target that is still unfinished.
        ShowToolTips();
    }
}

// Runs on release and also from Burn when the work is finished, because the finger may still be
// down then. Without a sound manager the tool's own audio source is stopped instead.
void GameToolHandlerLaser::StopBeam() {
    if (auto* beam = LaserParticle.get()) beam->Stop(true);
    if (auto* sound = NuvFramework::NuvSoundManager::Instance()) {
        sound->StopOnTarget(gameObject());
    } else if (SelfAudio) {
        SelfAudio->Stop();
    }
}

void GameToolHandlerLaser::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessDrag(pStatus, pData);
    if (pStatus != 1) return;
    // The tool moves first so that Burn casts from the new tip position.
    UpdatePosition(pData.delta);
    Burn();
}

int GameToolHandlerLaser::UnfinishedCount() const {
    return static_cast<int>(std::count_if(AllObstacles.begin(), AllObstacles.end(),
                                          [](const auto& t) { return t && !t->IsCompleted(); }));
}

// Casts a box from the tip against its forward axis, on one layer only: layer 12 gives the mask
// 4096, layer 11 gives 2048. The result counts the targets hit directly and those swept up with
// them; without a tool collider it is 0.
int GameToolHandlerLaser::Burn() {
    if (!CurCollider) return 0;
    const float r = InEar() ? GameConfig::Instance().LaserInRange : GameConfig::Instance().LaserOutRange;
    oto::Transform* tip = CurCollider->transform();
    const auto hits = oto::Physics::BoxCastAll(tip->position(), {r, r, r}, -tip->forward(), oto::math::Identity(),
                                               kCastDistance, 1 << m_RayCheckLayer);
    int burnt = 0;
    for (const oto::RaycastHit& hit : hits) {
        oto::Collider* collider = hit.collider;
        if (collider == nullptr) continue;
        auto* target = collider->gameObject()->GetComponent<GameObstacleHandler>();
        if (target == nullptr || target->SelfType != TargetObstacle || target->IsCompleted()) continue;
        HideToolTips();
        StartVibration();
        target->ProcessFinished();
        ++burnt;
        // The last few go together with this one.
        const int left = UnfinishedCount();
        // The count is taken after the hit target is finished. With 40 targets the limit is 1.2,
        // so the last one goes by itself; with 33 it is 0.99, so even the last one has to be hit.
        if (left > 0 && static_cast<float>(left) < kSweepShare * static_cast<float>(AllObstacles.size())) {
            for (const auto& rest : AllObstacles) {
                if (rest && !rest->IsCompleted()) {
                    rest->ProcessFinished();
                    ++burnt;
                }
            }
        }
        // This follows the sweep so that the check takes in the swept targets as well.
        if (m_GM) m_GM->CheckAllFinished();
        if (auto* burn = HitParticle.get()) {
            burn->transform()->SetPosition(target->transform()->position());
            burn->Play(true);
        }
        if (IsFinished()) StopBeam();
    }
    return burnt;
}

void GameToolHandlerLaser::DestroyTool() {
    // The handles are copied first, so the loop below does not depend on the member once the base
    // teardown has run.
    std::vector<oto::Handle<oto::GameObject>> models = m_ObsParents;
    GameToolHandler::DestroyTool();
    for (const auto& model : models) {
        if (model) oto::Destroy(model.get());
    }
}
