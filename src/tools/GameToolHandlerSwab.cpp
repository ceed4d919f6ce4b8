/*
 * Wipes smears off the canal wall by shrinking whatever lies under the swab's head while the
 * finger moves. InitObstacles draws one wet type that sets the target colour, the particle colour
 * and the crumb prefab together, then builds the smears and looks up the head on the skin model.
 * Each drag move places the swab, shrinks and reports smears, then tints the head a little further
 * and now and then calls StickCrumb. The tint and the crumbs stay on the head, so it looks dirtier
 * as the work goes on.
 */
#include "src/tools/GameToolHandlerSwab.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"

using oto::Vector3;

namespace {

constexpr int kSwabHeadLayerMask = 32;

std::string Numbered(const char* pFormat, int pNumber) {
    char path[64];
    std::snprintf(path, sizeof path, pFormat, pNumber);
    return path;
}

// Rounds to the nearest byte by adding 0.5 before the cast: from 0 to 255 at t = 0.5 gives 128. t
// must stay within 0 and 1, or the result may not fit a byte.
oto::Color32 Lerp(oto::Color32 a, oto::Color32 b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) +
                                         (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace

void GameToolHandlerSwab::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    const int wet = oto::Random::Range(1, 4);
    GameData::Instance().CurWetObsType = wet;
    // wet is 1 to 3, hence the shift to a zero-based index. Type, colour and crumb prefab must all
    // come from this one draw to match.
    m_SwablToColor = m_ColorArray[static_cast<std::size_t>(wet - 1)];
    const std::string crumbPath = Numbered("Obstacle_SwabDirty_%03d", wet);
    m_CreatePrefab = oto::Prefab::Load(crumbPath);
    // Only a warning, because StickCrumb skips the crumb when there is no prefab and wiping still
    // works.
    if (!m_CreatePrefab) oto::Debug::LogWarning("no swab crumb " + crumbPath);

    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();
    HitParticle = GetComponentInChildren<oto::ParticleSystem>();
    if (HitParticle) {
        if (auto* renderer = HitParticle->GetComponent<oto::ParticleSystemRenderer>()) {
            if (auto mat = renderer->material()) mat->color = m_SwablToColor.ToColor();
        }
    }

    const int group = oto::Random::Range(1, 5);
    oto::GameObject* parent =
        InstantiateGroup(Numbered("Obstacle_Parent_SwabObs_%03d", group), InEarParent());
    m_ObsParent = parent;
    if (parent != nullptr) {
        for (GameObstacleHandler* obstacle : parent->GetComponentsInChildren<GameObstacleHandler>(true)) {
            AllObstacles.emplace_back(obstacle);
            obstacle->Init(ToolType::Swab, ObstacleType::SwabObs);
            SeatOnCanalWall(*obstacle);
            oto::Transform* root = obstacle->RootTransform();
            // Only groups 1 and 2 get a random shape and look; the others keep the one from their
            // template.
            if ((group == 1 || group == 2) && root != nullptr) {
                const float r = oto::Random::Range(0.4f, 1.0f);
                const float s = oto::Random::Range(-0.1f, 0.2f);
                const float t = oto::Random::Range(-0.15f, 0.15f);
                // Only y is clamped: r = 1.0 with s = 0.2 would give 1.2 and becomes 1.1. z may
                // range from 0.25 to 1.15.
                root->SetLocalScale({r, std::clamp(r + s, 0.4f, 1.1f), r + t});
                const int shown = oto::Random::Range(0, 3);
                for (int i = 0; i < root->childCount(); ++i)
                    root->GetChild(i)->gameObject()->SetActive(i == shown);
            }
        }
    }

    // Cleared first, so that a skin without the head node leaves both null; tinting and crumbs are
    // then skipped.
    HeadCentTrans = nullptr;
    m_SwabMat = nullptr;
    if (oto::GameObject* skin = SkinModel()) {
        if (oto::Transform* head = skin->transform()->Find("HeadCentTrans")) {
            HeadCentTrans = head->gameObject();
            if (auto* renderer = head->gameObject()->GetComponent<oto::Renderer>()) {
                m_SwabMat = renderer->material();
                // Kept because each tint is mixed from this original colour, not from the current
                // one, which makes the change even over time.
                if (m_SwabMat) m_StartColor = oto::Color32::FromColor(m_SwabMat->color);
            }
        }
    }
    m_OutClips = LoadClips({"_Sounds/eryou1", "_Sounds/eryou2", "_Sounds/eryou3"});
    CreateToolTips(1);
}

void GameToolHandlerSwab::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerSwab::ShowToolTips() {
    ShowFirstUnfinishedTip([](GameObstacleHandler& pSmear) {
        oto::Transform* root = pSmear.RootTransform();
        return root != nullptr ? root->TransformPoint({0, 0.5f, 0}) : pSmear.transform()->position();
    });
}

void GameToolHandlerSwab::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) m_Placement.Place(*cam, *transform(), pDelta);
}

void GameToolHandlerSwab::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        // Rubbing hides the markers, so lifting the finger brings back the one for the first
        // unfinished smear.
        ShowToolTips();
    }
}

void GameToolHandlerSwab::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);

    // A copy taken before any smear is reported, so finishing one cannot disturb the loop, and the
    // tint and sound below still run in the step that ends the last smear.
    const auto under = ObstaclesUnderTool();
    // Scaled by frame time, so wiping speed does not depend on the frame rate. It is applied on
    // drag moves only: a resting finger cleans nothing.
    const float shrink = GameConfig::Instance().SwapObsScaleSpeed * oto::Time::deltaTime();
    for (GameObstacleHandler* obstacle : under) {
        oto::Transform* root = obstacle->RootTransform();
        if (root == nullptr) continue;
        Vector3 scale = root->localScale() - Vector3{shrink, shrink, shrink};
        // Stops at zero, since a negative scale would mirror the smear.
        scale = glm::clamp(scale, Vector3{0, 0, 0}, Vector3{99999, 99999, 99999});
        root->SetLocalScale(scale);
        // The smallest axis decides. As all three lose the same amount, a smear of 1.0, 1.1 and
        // 0.85 is gone when its z runs out, with the others still above zero.
        if (std::min({scale.x, scale.y, scale.z}) < kGoneScale) {
            // A finished smear still under the head is reported again, but its sound stops once.
            if (!obstacle->IsCompleted()) ClearWorkSound();
            ReportFinished(*obstacle);
        }
    }
    if (under.empty()) return;

    // The clamp keeps the progress inside the range that Lerp needs, so the head stops at the
    // target colour.
    m_SwabColorProgress = std::clamp(
        m_SwabColorProgress + oto::Time::deltaTime() * GameConfig::Instance().SwapColorSpeed, 0.0f, 1.0f);
    if (m_SwabMat) m_SwabMat->color = Lerp(m_StartColor, m_SwablToColor, m_SwabColorProgress).ToColor();
    ++m_CurIndex;
    HideToolTips();
    PlayWorkSound(m_OutClips, 0.05f, true);
    StartVibration();
    // Allows a crumb when the counter is 1, 8, 15 and so on, and then only about 70 percent of the
    // time, so crumbs gather slowly and unevenly.
    if (oto::Random::value() > 0.3f && m_CurIndex % 7 == 1) StickCrumb();
}

void GameToolHandlerSwab::StickCrumb() {
    if (HitParticle) {
        // A stop still pending from the previous crumb would cut this new burst short.
        if (m_ParticleStop > 0) oto::TweenManager::Cancel(m_ParticleStop);
        HitParticle->Play();
    }
    oto::GameObject* head = HeadCentTrans.get();
    if (head != nullptr && m_CreatePrefab) {
        oto::GameObject* crumb = oto::Instantiate(m_CreatePrefab, head->transform());
        oto::Transform* ct = crumb->transform();
        ct->SetLocalPosition(Vector3{0, 0, 1} * oto::Random::Range(-1.0f, 1.4f));
        ct->SetLocalScale({0, 0, 0});
        // The random turn must be set before the line test, which starts 1.5 along the crumb's own
        // up direction.
        ct->SetLocalEulerAngles({0, 0, oto::Random::Range(-130.0f, 130.0f)});
        oto::RaycastHit hit;
        // The line runs inward from outside the head to its centre, so it meets the outer surface.
        // On a miss the crumb stays at its random place on the head's z axis.
        if (oto::Physics::Linecast(ct->position() + ct->up() * 1.5f, head->transform()->position(), hit,
                                   kSwabHeadLayerMask)) {
            // Sunk 0.075 below the surface, so the crumb looks stuck in rather than floating.
            ct->SetPosition(hit.point - hit.normal * 0.075f);
            ct->SetUp(hit.normal);
        }
        // Grows from the zero scale set above, so the crumb does not pop in at full size.
        oto::DOScale(ct, oto::Random::Range(0.25f, 0.45f), 0.15f);
    }
    if (HitParticle) {
        m_ParticleStop = oto::TweenManager::DelayedCall(
            0.15f,
            [this] {
                // Tested again because the particle system may have gone during the delay.
                if (HitParticle) HitParticle->Stop();
            },
            this);
    }
}

void GameToolHandlerSwab::DestroyTool() {
    GameToolHandler::DestroyTool();
    // The smears hang under the in-ear parent, so their group is destroyed by its own handle.
    if (m_ObsParent) oto::Destroy(m_ObsParent.get());
}

void GameToolHandlerSwab::OnShowArrived() {
    // A zero delta puts the swab on the wall as soon as it has flown in, before any touch.
    UpdatePosition({0, 0});
}
