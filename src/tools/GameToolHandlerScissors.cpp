/*
 * Scatters hairs over the canal wall, slides the scissors along that wall under the finger and
 * finishes the hairs the blades reach, at a limited rate. InitObstacles picks the material before
 * it creates the hairs, because CreateHair reads it. Presses and drags go through UpdatePosition,
 * which moves a stored screen point; PlaceOnWall then turns that point into a position and a tilt.
 * Apart from this, a timed loop started by ReadyToShow sways a few uncut hairs at a time.
 */
#include "src/tools/GameToolHandlerScissors.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"

using oto::Vector2;
using oto::Vector3;

namespace {

constexpr int kModelLayerMask = 16;
constexpr int kFailureHaptic = 3;

}  // namespace

std::string GameToolHandlerScissors::HairMaterialPath(int pColor, bool pDark) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", pColor);
    return std::string("_ForLight/hair_") + digits + (pDark ? "_dark" : "");
}

void GameToolHandlerScissors::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (oto::Transform* root = PrefabRootTransform()) SelfAnim = root->gameObject()->GetComponentInChildren<oto::Animator>(true);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();

    // The upper bound of the integer Range is exclusive, as its use for picking indices below
    // shows, so the colour is 1 to 4 and the hair count 18 to 25.
    const int color = oto::Random::Range(1, 5);
    const bool dark = m_GM && m_GM->CurLightType != LightType::Normal;
    const std::string path = HairMaterialPath(color, dark);
    m_HairMat = oto::Material::Load(path);
    if (!m_HairMat) oto::Debug::LogWarning("hair material missing: " + path);
    GameManager::hairColor = color;

    const int count = oto::Random::Range(18, 26);
    for (int i = 0; i < count; ++i) CreateHair();

    m_OutClips = LoadClips({"_Sounds/scissor_cut_hair", "_Sounds/scissor_cut_hair2", "_Sounds/scissor_cut_hair3"});
    newOutClips = oto::AssetLoader<oto::AudioClip>::Load("_Sounds/scissor_cut_hair_new");
    CreateToolTips(1.0f);
}

void GameToolHandlerScissors::CreateHair() {
    GameObstacleHandler* hair = GameObstacleHandler::Create(CurTool, ObstacleType::Hair, InEarParent());
    if (hair == nullptr) return;
    AllObstacles.emplace_back(hair);
    if (m_HairMat) {
        hair->ChangeToMat = m_HairMat;
        hair->SetMat(m_HairMat);
    }
    // The cast starts near the canal's axis, at a z between -76.5 and -75, and runs along the
    // hair's own down direction, so the rotation must be set first. If it hits nothing, the hair
    // stays where it was created.
    const Vector3 origin = m_EarInCenterVec + Vector3{0, 0, 1} * oto::Random::Range(-0.5f, 1.0f);
    oto::Transform* t = hair->transform();
    t->SetLocalEulerAngles({10, 0, oto::Random::Range(-180.0f, 180.0f)});
    if (oto::Transform* root = hair->RootTransform()) {
        const float s = oto::Random::Range(0.65f, 1.0f);
        root->SetLocalScale(root->localScale() * s);
    }
    oto::RaycastHit hit;
    if (oto::Physics::Raycast(origin, -t->up(), hit, 100, kModelLayerMask)) t->SetPosition(hit.point);
}

void GameToolHandlerScissors::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerScissors::ReadyToShow() {
    GameToolHandler::ReadyToShow();
    // One swaying loop for the life of the tool.
    if (m_Swaying) return;
    m_Swaying = true;
    SwayHairs();
    ScheduleSway();
}

// Each run books the next one, so the chain has no end of its own. A second call from outside
// would add a parallel chain, which m_Swaying prevents.
void GameToolHandlerScissors::ScheduleSway() {
    oto::TweenManager::DelayedCall(
        oto::Random::Range(5.0f, 7.0f),
        [this] {
            SwayHairs();
            ScheduleSway();
        },
        this);
}

int GameToolHandlerScissors::SwayHairs() {
    std::vector<GameObstacleHandler*> uncut;
    for (const auto& hair : AllObstacles) {
        if (hair && !hair->IsCompleted()) uncut.push_back(hair.get());
    }
    if (uncut.empty()) return 0;
    // A third, rounded down and held between 1 and 5: 2 uncut hairs give 1, 10 give 3 and 24 give
    // 5. The list isn't empty here, so count can't exceed it.
    const int count = std::clamp(static_cast<int>(uncut.size()) / 3, 1, 5);
    for (int i = 0; i < count; ++i) {
        // A partial shuffle: slot i is swapped with a random slot from i onwards, so no hair is
        // picked twice in one sway.
        const int pick = oto::Random::Range(i, static_cast<int>(uncut.size()));
        std::swap(uncut[static_cast<std::size_t>(i)], uncut[static_cast<std::size_t>(pick)]);
        oto::Animator* anim = uncut[static_cast<std::size_t>(i)]->SelfAnimator.get();
        if (anim == nullptr) continue;
        anim->SetBool("play", true);
        anim->Play("play", 0, oto::Random::Range(0.0f, 0.7f));
        // The hair may be gone before the delay ends, so the callback keeps a handle and checks it
        // instead of holding the raw pointer.
        oto::Handle<oto::Animator> handle(anim);
        oto::TweenManager::DelayedCall(
            oto::Random::Range(1.6f, 2.5f),
            [handle] {
                if (auto* a = handle.get()) a->SetBool("play", false);
            },
            this);
    }
    return count;
}

// Tip i goes with the i-th hair from the bottom. Tips of cut hairs are hidden until the first
// uncut one is reached: with the two lowest cut, tips 0 and 1 go off and tip 2 is shown.
void GameToolHandlerScissors::ShowToolTips() {
    if (!IsNewTool()) return;
    std::vector<GameObstacleHandler*> order;
    for (const auto& hair : AllObstacles) {
        if (hair) order.push_back(hair.get());
    }
    // The lowest hair first.
    std::stable_sort(order.begin(), order.end(), [](GameObstacleHandler* a, GameObstacleHandler* b) {
        return a->transform()->position().y < b->transform()->position().y;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i]->IsCompleted()) {
            oto::Transform* root = order[i]->RootTransform();
            const Vector3 point = root != nullptr ? root->TransformPoint({0, 0.5f, 0})
                                                  : order[i]->transform()->position();
            ShowTipAt(i, point);
            return;
        }
        if (i < ToolTips.size() && ToolTips[i]) ToolTips[i]->SetActive(false);
    }
}

bool GameToolHandlerScissors::HumSkin() const {
    return GameData::Instance().GetCurSkinByType(ToolTypeName(CurTool)) == kHumSkin;
}

void GameToolHandlerScissors::UpdatePosition(const Vector2& pDelta) {
    if (!m_HumStarted) {
        // Set before the skin is checked, so the hum gets one chance to start and doesn't come
        // back after the last cut has stopped it.
        m_HumStarted = true;
        if (HumSkin() && SelfAudio && newOutClips) {
            SelfAudio->clip = newOutClips;
            SelfAudio->loop = true;
            SelfAudio->volume = kHumVolume;
            SelfAudio->Play();
        }
    }
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    // A negative x means no screen point has been taken yet; the clamp below keeps x from going
    // negative again. OffsetPos is taken off here and put back in PlaceOnWall, so the tool doesn't
    // jump: seen at (400, 300), it is stored as (400, 299) and cast from (400, 300).
    if (m_CurScreenPos.x < 0) {
        const Vector3 screen = cam->WorldToScreenPoint(transform()->position());
        m_CurScreenPos = Vector2{screen.x, screen.y} - OffsetPos;
    }
    m_CurScreenPos += pDelta;
    m_CurScreenPos.x = std::clamp(m_CurScreenPos.x, 0.0f, static_cast<float>(cam->targetWidth()));
    m_CurScreenPos.y = std::clamp(m_CurScreenPos.y, 0.0f, static_cast<float>(cam->targetHeight()));
    PlaceOnWall();
}

void GameToolHandlerScissors::PlaceOnWall() {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    const Vector2 point = m_CurScreenPos + OffsetPos;
    oto::RaycastHit hit;
    // On a miss the tool stays where it was, though the stored screen point has already moved on.
    if (!oto::Physics::Raycast(cam->ScreenPointToRay({point.x, point.y, 0}), hit, 100, kModelLayerMask)) return;
    oto::Transform* t = transform();
    t->SetPosition(hit.point + hit.normal * kWallOffset);
    // The axis point takes the hit's z, so up points straight across the canal: a hit at (3.09,
    // 64.41, -76) gives (0, 1, 0). A hit on the axis itself has no direction to normalize, hence
    // the length check.
    const Vector3 toAxis = Vector3{3.09f, 65.41f, hit.point.z} - hit.point;
    if (glm::length(toAxis) > 1e-5f) t->SetUp(glm::normalize(toAxis));
}

void GameToolHandlerScissors::OnShowArrived() {
    // The blades take their place on the wall where the first touch would put them.
    oto::Camera* cam = MainCamera();
    if (cam == nullptr || m_CurScreenPos.x >= 0) return;
    const Vector3 screen = cam->WorldToScreenPoint(transform()->position());
    m_CurScreenPos = Vector2{screen.x, screen.y} - OffsetPos;
    m_CurScreenPos.x = std::clamp(m_CurScreenPos.x, 0.0f, static_cast<float>(cam->targetWidth()));
    m_CurScreenPos.y = std::clamp(m_CurScreenPos.y, 0.0f, static_cast<float>(cam->targetHeight()));
    PlaceOnWall();
}

void GameToolHandlerScissors::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        ShowToolTips();
    }
}

void GameToolHandlerScissors::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessDrag(pStatus, pData);
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    bool cut = false;
    // One entry per interval takes the cut, an already cut hair still under the blades too.
    for (GameObstacleHandler* hair : ObstaclesUnderTool()) {
        // The first cut moves the deadline on, so with a positive duration the next hair in this
        // pass ends the loop. At time 10 with a duration of 0.2, nothing more is cut before 10.2.
        if (oto::Time::time() < m_TimeCoolDown) break;
        m_TimeCoolDown = oto::Time::time() + GameConfig::Instance().SocissorWorkDuration;
        if (auto* blades = SelfAnim.get()) blades->Play("play", -1, 0.0f);
        ReportFinished(*hair);
        HideToolTips();
        cut = true;
    }
    if (!cut) return;
    GameVibrationTool::ShakeByType(kFailureHaptic);
    if (!HumSkin() && SelfAudio && !m_OutClips.empty()) {
        SelfAudio->loop = false;
        SelfAudio->clip =
            m_OutClips[static_cast<std::size_t>(oto::Random::Range(0, static_cast<int>(m_OutClips.size())))];
        SelfAudio->Play();
    }
    if (IsFinished() && SelfAudio) {
        SelfAudio->Stop();
        SelfAudio->clip = nullptr;
    }
}
