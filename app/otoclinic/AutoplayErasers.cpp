#include "AutoplayErasers.h"

#include "AutoplayMoves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "src/tools/EraserStrokes.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"

namespace {

constexpr int kWall = 16;

bool InEarEraser(ToolType pTool) {
    return pTool == ToolType::EraseDirtyIn || pTool == ToolType::EraseHurtIn;
}

// Back and forth over one layer at a time, in rows down its box on the screen; each pass starts
// half a row lower than the last, so the rows of two passes interleave. A waypoint the tool
// cannot reach (the canal tools stop at the canal's middle) is given up after a moment.
class PaintSweepStrategy : public AutoplayStrategy {
  public:
    explicit PaintSweepStrategy(ToolType pTool)
        // The ointment's brush is soft: it goes slower so that each spot gets several strokes.
        : m_StepShare(pTool == ToolType::EraseHurtIn ? 0.006f : 0.011f) {}

    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        ++m_Frame;
        if (!pSight.toolShown) return {};
        const float h = pSight.screenSize.y;
        if (pSight.unfinished.empty()) {
            // Nothing left to wipe while the tool is still current: small circles in place.
            return CircleInPlace(m_Phase, pDeltaTime, h);
        }
        const AutoplayTarget* target = Choose(pSight);
        if (target->index != m_Target) {
            m_Target = target->index;
            m_Pass = 0;
            m_Waypoint = 0;
            m_OnWaypoint = 0;
        }
        const std::vector<oto::Vector2> rows = Rows(*target, h);
        if (m_Waypoint >= rows.size()) {
            m_Waypoint = 0;
            ++m_Pass;
        }
        const oto::Vector2 goal = rows[m_Waypoint];
        const float step = m_StepShare * h;
        m_OnWaypoint += pDeltaTime;
        if (ScreenLength(goal - pSight.aimScreen) <= step || m_OnWaypoint > 0.8f) {
            ++m_Waypoint;
            m_OnWaypoint = 0;
        }
        // The tools only work while the finger moves.
        return {true, KeepMoving(StepTowards(pSight.aimScreen, goal, step), m_Frame)};
    }

  private:
    // The layer worked on stays the one until it is done; then the nearest one left.
    const AutoplayTarget* Choose(const AutoplaySight& pSight) const {
        const AutoplayTarget* best = nullptr;
        float bestDistance = 0;
        for (const AutoplayTarget& t : pSight.unfinished) {
            if (t.index == m_Target) return &t;
            const float d = ScreenLength(t.screen - pSight.aimScreen);
            if (best == nullptr || d < bestDistance) {
                best = &t;
                bestDistance = d;
            }
        }
        return best;
    }

    // The turning points of the rows over the layer's box on the screen.
    std::vector<oto::Vector2> Rows(const AutoplayTarget& pTarget, float pScreenHeight) const {
        const float r = std::clamp(pTarget.screenRadius * 0.85f, 0.03f * pScreenHeight, 0.22f * pScreenHeight);
        constexpr int kRows = 6;
        const float spacing = 2 * r / kRows;
        const float offset = (m_Pass % 2 == 0) ? 0.25f : 0.75f;
        std::vector<oto::Vector2> points;
        for (int i = 0; i < kRows; ++i) {
            const float y = pTarget.screen.y + r - spacing * (static_cast<float>(i) + offset);
            const bool leftFirst = (i % 2 == 0) == (m_Pass % 2 == 0);
            points.push_back({pTarget.screen.x + (leftFirst ? -r : r), y});
            points.push_back({pTarget.screen.x + (leftFirst ? r : -r), y});
        }
        return points;
    }

    float m_StepShare;
    int m_Target = -1;
    int m_Pass = 0;
    std::size_t m_Waypoint = 0;
    float m_OnWaypoint = 0;
    float m_Phase = 0;
    long m_Frame = 0;
};

}  // namespace

std::unique_ptr<AutoplayStrategy> MakePaintSweepStrategy(ToolType pTool) {
    switch (pTool) {
        case ToolType::EraseDirtyIn:
        case ToolType::EraseHurtIn:
        case ToolType::EraseScarOut:
        case ToolType::EraseSwellingOut:
            return std::make_unique<PaintSweepStrategy>(pTool);
        default:
            return nullptr;
    }
}

bool EraserWorkPoint(const GameToolHandler& pTool, oto::Vector3& pPoint) {
    if (!InEarEraser(pTool.CurTool) || !pTool.CurCollider) return false;
    const oto::Transform* nozzle = pTool.CurCollider->transform();
    // The spray lands on the wall, or on the layer it washes where that lies over the wall; a
    // swelling waiting for a later tool does not catch it.
    oto::RaycastHit wall;
    oto::RaycastHit layer;
    const bool onWall = oto::Physics::Raycast(nozzle->position(), -nozzle->up(), wall, 100, kWall);
    const bool onLayer = eraser::RaycastToLayer(nozzle->position(), -nozzle->up(), pTool.TargetObstacle, layer);
    if (!onWall && !onLayer) return false;
    pPoint = onLayer && (!onWall || layer.distance < wall.distance) ? layer.point : wall.point;
    return true;
}
