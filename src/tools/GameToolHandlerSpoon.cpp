/*
 * Lets the spoon pick up solid lumps one by one and carry them out of the canal, as a small state
 * machine driven by drag events. In None the spoon moves freely until it touches an unfinished
 * lump; a short tween brings the lump to the tip, and in Collide the lump follows the spoon until
 * its z passes kEntranceZ. The next drag in Complete reports it, and after a short pause the state
 * is None again. CurHandler carries the lump between these steps.
 */
#include "src/tools/GameToolHandlerSpoon.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"

using oto::Vector3;

namespace {

// The spoon's tip may not climb above the screen height of this point of the canal.
const Vector3 kUpperBoundPoint{3.320737f, 64.3131f, -71.72209f};

}  // namespace

void GameToolHandlerSpoon::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();

    char path[64];
    // The integer Range leaves out its upper bound, so this loads group 001 or 002. If the group
    // can't be made, the obstacle list stays empty.
    std::snprintf(path, sizeof path, "Obstacle_Parent_Solid_%03d", oto::Random::Range(1, 3));
    oto::GameObject* group = InstantiateGroup(path, InEarParent());
    m_ObsParent = group;
    if (group != nullptr) {
        for (GameObstacleHandler* obstacle : group->GetComponentsInChildren<GameObstacleHandler>(true)) {
            AllObstacles.emplace_back(obstacle);
            obstacle->Init(ToolType::Spoon, ObstacleType::Solid);
            SeatOnCanalWall(*obstacle);
        }
    }
    m_OutClips = LoadClips({"_Sounds/ershi1", "_Sounds/ershi2", "_Sounds/ershi3"});
    CreateToolTips(1);
}

void GameToolHandlerSpoon::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerSpoon::ShowToolTips() {
    // The mark is the first grandchild of the lump's root. Where the chain is shorter, the deepest
    // node found is used, and without a root the lump's own position.
    ShowFirstUnfinishedTip([](GameObstacleHandler& pLump) {
        oto::Transform* mark = pLump.RootTransform();
        if (mark != nullptr && mark->childCount() > 0) mark = mark->GetChild(0);
        if (mark != nullptr && mark->childCount() > 0) mark = mark->GetChild(0);
        return mark != nullptr ? mark->position() : pLump.transform()->position();
    });
}

void GameToolHandlerSpoon::UpdatePosition(const oto::Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    oto::Transform* t = transform();
    if (!m_Placement.AnchorSet()) {
        const Vector3 pos = t->position();
        if (EarCenterTrans) EarCenterTrans->transform()->SetPosition({pos.x, 65.5f, pos.z});
        m_Placement.AnchorAtTool(*cam, *t, kUpperBoundPoint);
    }
    const GameConfig& config = GameConfig::Instance();
    // None means an empty spoon, which moves at the far speed; while a lump is carried the near
    // speed applies.
    const float speed = m_Status == ClipStatus::None ? config.SpoonSpeedFar : config.SpoonSpeedNear;
    m_Placement.Place(*cam, *t, pDelta, speed);
}

void GameToolHandlerSpoon::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    // A press moves the spoon only while it is empty, so touching down again in mid-carry doesn't
    // shift it away from its lump.
    if (pDown && m_Status == ClipStatus::None) UpdatePosition(pData.delta);
}

void GameToolHandlerSpoon::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    oto::Transform* t = transform();
    switch (m_Status) {
        case ClipStatus::None: {
            UpdatePosition(pData.delta);
            GameObstacleHandler* lump = nullptr;
            for (GameObstacleHandler* obstacle : ObstaclesUnderTool()) {
                if (!obstacle->IsCompleted()) {
                    lump = obstacle;
                    break;
                }
            }
            if (lump == nullptr) return;
            // Leaving None before the tween starts keeps drags during its 0.1 seconds from
            // catching a second lump. The spoon isn't moved by drags meanwhile either, so the
            // target computed here stays right under the tip.
            m_Status = ClipStatus::Effect;
            CurHandler = lump;
            oto::DOMove(lump->transform(), t->position() - t->up() * 1.0f, 0.1f)
                .SetLink(this)
                .OnComplete([this] { m_Status = ClipStatus::Collide; });
            HideToolTips();
            if (m_GM) {
                m_GM->HandType = HandTipType::UpDown;
                if (IsNewTool()) m_GM->PlayHandTipAnim(0);
            }
            break;
        }
        case ClipStatus::Collide: {
            GameObstacleHandler* lump = CurHandler.get();
            if (lump == nullptr) return;
            PlayWorkSound(m_OutClips, 0.1f, false);
            StartVibration();
            UpdatePosition(pData.delta);
            oto::Transform* lt = lump->transform();
            // The lump is placed after the spoon has moved, so it uses this event's position and
            // tilt. The exit test reads the lump's z, not the spoon's: -72.5 is still inside,
            // -72.0 is out.
            lt->SetUp(t->up());
            lt->SetPosition(t->position() - t->up() * 1.05f);
            if (lt->position().z > kEntranceZ) {
                m_Status = ClipStatus::Complete;
                if (m_GM) {
                    m_GM->HandType = HandTipType::Circle8;
                    m_GM->StopHandTipAnim();
                }
            }
            break;
        }
        case ClipStatus::Complete: {
            if (GameObstacleHandler* lump = CurHandler.get()) ReportFinished(*lump);
            // Effect blocks further drags until the callback runs, so the lump is reported once.
            // The callback anchors explicitly because UpdatePosition does so only while no anchor
            // is set.
            m_Status = ClipStatus::Effect;
            ClearWorkSound();
            oto::TweenManager::DelayedCall(
                0.1f,
                [this] {
                    m_Status = ClipStatus::None;
                    ShowToolTips();
                    if (oto::Camera* cam = MainCamera()) m_Placement.AnchorAtTool(*cam, *transform());
                },
                this);
            break;
        }
        case ClipStatus::Effect:
            break;
    }
}

void GameToolHandlerSpoon::DestroyTool() {
    GameToolHandler::DestroyTool();
    if (m_ObsParent) oto::Destroy(m_ObsParent.get());
}

void GameToolHandlerSpoon::OnShowArrived() {
    if (m_Status == ClipStatus::None) UpdatePosition({0, 0});
}
