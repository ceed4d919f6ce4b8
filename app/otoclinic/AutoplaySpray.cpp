#include "AutoplaySpray.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr float kTwoPi = 6.2831853f;

float Length(const oto::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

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
            const float r = 0.012f * h;
            return {true, {-r * std::sin(m_Phase), r * std::cos(m_Phase)}};
        }
        FindCeiling(pSight.aimScreen);
        const AutoplayTarget& target = Choose(pSight, pDeltaTime);
        const float maxStep = 0.016f * h;
        oto::Vector2 desired = target.screen;
        // These tools reach only so deep into the canal: a target past that edge is worked
        // from the edge, the finger pressing on against it.
        const bool atEdge = m_Ceiling && desired.y > *m_Ceiling - 4.0f;
        if (atEdge) desired.y = *m_Ceiling + maxStep;
        const bool near = Length(target.screen - pSight.aimScreen) < std::max(40.0f, 2.5f * target.screenRadius);
        if (atEdge || (m_Rubs && near)) {
            // Rubbing: to and fro across the cluster.
            const float amplitude = std::clamp(target.screenRadius * 0.7f, 14.0f, 0.035f * h);
            desired.x += amplitude * std::sin(m_Phase);
            if (!atEdge) desired.y += 0.3f * amplitude * std::sin(2.0f * m_Phase);
        }
        oto::Vector2 move = StepTowards(pSight.aimScreen, desired, maxStep);
        // The tools work only while the finger moves.
        if (Length(move) < 2.0f) move.x += (m_Frame % 2 == 0) ? 3.0f : -3.0f;
        m_LastMove = move;
        m_LastAim = pSight.aimScreen;
        return {true, move};
    }

  private:
    // Upward moves the working point did not follow for a few frames in a row mark the edge.
    void FindCeiling(const oto::Vector2& pAim) {
        if (m_Frame > 1) {
            const float moved = pAim.y - m_LastAim.y;
            m_UpIgnored = (m_LastMove.y > 4.0f && moved < 0.2f * m_LastMove.y) ? m_UpIgnored + 1 : 0;
            if (m_UpIgnored >= 3) m_Ceiling = pAim.y;
        }
        if (m_Ceiling && pAim.y > *m_Ceiling + 6.0f) m_Ceiling.reset();
    }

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
        if (std::all_of(pSight.unfinished.begin(), pSight.unfinished.end(),
                        [&](const AutoplayTarget& t) { return m_Skipped.contains(t.index); })) {
            m_Skipped.clear();
        }
        const AutoplayTarget* best = nullptr;
        float bestDistance = 0;
        for (const AutoplayTarget& t : pSight.unfinished) {
            if (m_Skipped.contains(t.index)) continue;
            const float d = Length(t.screen - pSight.aimScreen);
            if (best == nullptr || d < bestDistance) {
                best = &t;
                bestDistance = d;
            }
        }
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
    std::optional<float> m_Ceiling;
    int m_UpIgnored = 0;
    oto::Vector2 m_LastMove{0, 0};
    oto::Vector2 m_LastAim{0, 0};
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
