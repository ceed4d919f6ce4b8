#include "AutoplaySpray.h"

#include "AutoplayMoves.h"

#include <algorithm>
#include <cmath>

namespace {

class SprayFoamStrategy : public AutoplayStrategy {
  public:
    explicit SprayFoamStrategy(bool pRubs) : m_Rubs(pRubs) {}

    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        ++m_Frame;
        if (!pSight.toolShown) return {};
        const float h = pSight.screenSize.y;
        m_Phase += pDeltaTime * kTwoPi / 0.6f;
        if (pSight.unfinished.empty()) {
            // Nothing left in view: a few small strokes where the tool is, as a player would.
            return CircleAt(m_Phase, h);
        }
        m_Edges.Watch(m_Frame, pSight.aimScreen);
        const AutoplayTarget& target = Choose(pSight, pDeltaTime);
        const float maxStep = 0.016f * h;
        oto::Vector2 desired = target.screen;
        // These tools reach only so deep into the canal: a target past that edge is worked
        // from the edge, the finger pressing on against it.
        const std::optional<float>& ceilingY = m_Edges.Ceiling();
        const bool atEdge = ceilingY && desired.y > *ceilingY - 4.0f;
        if (atEdge) desired.y = *ceilingY + maxStep;
        const bool near = ScreenLength(target.screen - pSight.aimScreen) < std::max(40.0f, 2.5f * target.screenRadius);
        if (atEdge || (m_Rubs && near)) {
            // Rubbing: to and fro across the cluster.
            const float amplitude = std::clamp(target.screenRadius * 0.7f, 14.0f, 0.035f * h);
            desired.x += amplitude * std::sin(m_Phase);
            if (!atEdge) desired.y += 0.3f * amplitude * std::sin(2.0f * m_Phase);
        }
        // The tools work only while the finger moves.
        const oto::Vector2 move = KeepMoving(StepTowards(pSight.aimScreen, desired, maxStep), m_Frame);
        m_Edges.Planned(move, pSight.aimScreen);
        return {true, move};
    }

  private:
    // The wiper stays on its cluster (for a while); the nozzles take the nearest target each frame.
    const AutoplayTarget& Choose(const AutoplaySight& pSight, float pDeltaTime) {
        if (m_Rubs) {
            auto current = std::find_if(pSight.unfinished.begin(), pSight.unfinished.end(),
                                        [&](const AutoplayTarget& t) { return t.index == m_Target; });
            if (current != pSight.unfinished.end()) {
                m_OnTarget += pDeltaTime;
                if (m_OnTarget < kGiveUpSeconds) return *current;
                m_Skipped.insert(m_Target);
            }
        }
        const AutoplayTarget* best = NearestTarget(pSight, m_Skipped);
        if (best->index != m_Target) {
            m_Target = best->index;
            m_OnTarget = 0;
        } else if (!m_Rubs) {
            // A drop the nozzle cannot seem to reach is left for later.
            m_OnTarget += pDeltaTime;
            if (m_OnTarget > kGiveUpSeconds) m_Skipped.insert(m_Target);
        }
        return *best;
    }

    static constexpr float kGiveUpSeconds = 5.0f;
    bool m_Rubs;
    // Only its ceiling counts: these tools reach only so deep into the canal.
    ScreenEdges m_Edges;
    int m_Target = -1;
    float m_OnTarget = 0;
    float m_Phase = 0;
    long m_Frame = 0;
    std::set<int> m_Skipped;
};

}  // namespace

std::unique_ptr<AutoplayStrategy> SprayFoamStrategyFor(ToolType pTool) {
    switch (pTool) {
        case ToolType::Sprayer:
        case ToolType::BubbleCreate:
            return std::make_unique<SprayFoamStrategy>(false);
        case ToolType::BubbleWipe:
            return std::make_unique<SprayFoamStrategy>(true);
        default:
            return nullptr;
    }
}
