#include "AutoplayStrategy.h"

#include "AutoplayMoves.h"
#include "AutoplaySpray.h"
#include "AutoplayNeedles.h"
#include "AutoplayScissorsLaser.h"
#include "AutoplayErasers.h"
#include "AutoplayPicking.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the spoon aims while carrying: a little past the canal entrance (z -72.2), where the
// lump counts as out.
constexpr float kCarryToZ = -71.5f;

// Rubs over one obstacle after another: the working point goes to the obstacle and then moves
// back and forth across it until it is done. An obstacle that does not give way within a while
// is left for later, so one stubborn obstacle cannot hold up the rest.
class RubStrategy : public AutoplayStrategy {
  public:
    explicit RubStrategy(float pGiveUpSeconds) : m_Picker(pGiveUpSeconds) {}

    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        ++m_Frame;
        if (!pSight.toolShown) return {};
        if (pSight.unfinished.empty()) return CircleInPlace(m_Phase, pDeltaTime, pSight.screenSize.y);
        m_Edges.Watch(m_Frame, pSight.aimScreen);
        const AutoplayTarget* target = m_Picker.Pick(pSight, pDeltaTime);
        const float h = pSight.screenSize.y;
        const float amplitude = std::clamp(target->screenRadius * 0.6f, 14.0f, 0.03f * h);
        const float maxStep = 0.015f * h;
        oto::Vector2 desired = target->screen;
        // A target beyond the edge the tool cannot pass is worked from the edge: the finger
        // keeps pressing against it, so the tool stays as near as it can get.
        bool atEdge = false;
        const std::optional<float>& ceilingY = m_Edges.Ceiling();
        const std::optional<float>& floorY = m_Edges.Floor();
        if (ceilingY && desired.y > *ceilingY - 4.0f) {
            desired.y = *ceilingY + maxStep;
            atEdge = true;
        }
        if (floorY && desired.y < *floorY + 4.0f) {
            desired.y = *floorY - maxStep;
            atEdge = true;
        }
        if (atEdge || ScreenLength(target->screen - pSight.aimScreen) < 3.0f * amplitude) {
            m_Phase += pDeltaTime * kTwoPi / 0.6f;
            desired.x += amplitude * std::sin(m_Phase);
            if (!atEdge) desired.y += 0.35f * amplitude * std::sin(2.0f * m_Phase);
        }
        const oto::Vector2 move = KeepMoving(StepTowards(pSight.aimScreen, desired, maxStep), m_Frame);
        m_Edges.Planned(move, pSight.aimScreen);
        return {true, move};
    }

  private:
    ScreenEdges m_Edges;
    TargetPicker m_Picker;
    float m_Phase = 0;
    long m_Frame = 0;
};

// The spoon takes one lump at a time: it goes onto the lump nearest the entrance, and once the
// lump sits on it, carries it along the canal wall until it is past the entrance. The way out
// is found on the screen by projecting the lump's own place moved to the entrance depth; when
// the lump stops coming nearer, other directions are tried in turn.
class SpoonStrategy : public AutoplayStrategy {
  public:
    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        ++m_Frame;
        if (!pSight.toolShown) return {};
        if (pSight.unfinished.empty()) return m_Aim.Next(pSight, pDeltaTime);
        const float h = pSight.screenSize.y;
        const float maxStep = 0.012f * h;
        const oto::Vector3 seat = pSight.toolWorld - pSight.toolUp * 1.05f;
        const AutoplayTarget* carried = nullptr;
        for (const AutoplayTarget& t : pSight.unfinished) {
            if (glm::length(t.origin - seat) < 0.35f) carried = &t;
        }
        if (carried == nullptr) {
            m_Stuck = 0;
            return m_Aim.Next(pSight, pDeltaTime);
        }
        // The lump is on the spoon: watch it come out.
        const float z = carried->origin.z;
        if (carried->index != m_Carried || z > m_BestZ + 0.05f) {
            m_Carried = carried->index;
            m_BestZ = z;
            m_Stuck = 0;
        } else {
            m_Stuck += pDeltaTime;
        }
        oto::Vector2 move;
        if (m_Stuck < 1.0f && pSight.project) {
            const oto::Vector3 out{carried->origin.x, carried->origin.y, std::max(kCarryToZ, z + 0.5f)};
            move = StepTowards(pSight.project(carried->origin), pSight.project(out), maxStep);
        } else {
            // Down, up, left, right, a little over half a second each.
            static constexpr oto::Vector2 kTries[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            const int which = static_cast<int>(std::max(0.0f, m_Stuck - 1.0f) / 0.6f) % 4;
            move = kTries[which] * maxStep;
        }
        return {true, KeepMoving(move, m_Frame)};
    }

  private:
    RubStrategy m_Aim{6.0f};
    int m_Carried = -1;
    float m_BestZ = -1e9f;
    float m_Stuck = 0;
    long m_Frame = 0;
};

}  // namespace

oto::Vector2 StepTowards(const oto::Vector2& pFrom, const oto::Vector2& pTo, float pMaxStep) {
    const oto::Vector2 d = pTo - pFrom;
    const float l = ScreenLength(d);
    if (l <= pMaxStep || l <= 0.0f) return d;
    return d * (pMaxStep / l);
}

std::unique_ptr<AutoplayStrategy> AutoplayStrategy::For(ToolType pTool) {
    if (auto spray = SprayFoamStrategyFor(pTool)) return spray;
    if (auto needle = MakeNeedleStrategy(pTool)) return needle;
    if (auto strategy = ScissorsOrLaserStrategy(pTool)) return strategy;
    if (auto sweep = MakePaintSweepStrategy(pTool)) return sweep;
    if (auto picking = PickingStrategyFor(pTool)) return picking;
    switch (pTool) {
        case ToolType::Spoon:
            return std::make_unique<SpoonStrategy>();
        case ToolType::Swab:
        case ToolType::SwellingWipeIn:
        case ToolType::SwellingWipeOut:
        case ToolType::FeatherIn:
        case ToolType::FeatherOut:
            return std::make_unique<RubStrategy>(8.0f);
        default:
            // Any other tool: rub over each obstacle in turn, moving on sooner when it resists.
            return std::make_unique<RubStrategy>(5.0f);
    }
}
