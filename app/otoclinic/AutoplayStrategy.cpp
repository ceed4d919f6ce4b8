#include "AutoplayStrategy.h"

#include "AutoplaySpray.h"
#include "AutoplayNeedles.h"
#include "AutoplayScissorsLaser.h"
#include "AutoplayErasers.h"
#include "AutoplayPicking.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr float kTwoPi = 6.2831853f;
// Where the spoon aims while carrying: a little past the canal entrance (z -72.2), where the
// lump counts as out.
constexpr float kCarryToZ = -71.5f;

float Length(const oto::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Every frame with the finger down moves a little, because the tools only work on movement.
oto::Vector2 KeepMoving(oto::Vector2 pMove, long pFrame) {
    if (Length(pMove) >= 2.0f) return pMove;
    const float s = (pFrame % 2 == 0) ? 3.0f : -3.0f;
    return {pMove.x + s, pMove.y};
}

// With nothing left to aim at while the tool is still current, a player would try a few strokes
// where the tool is: small circles, which also let a tool without obstacles report itself done.
FingerPlan CircleInPlace(float& pPhase, float pDeltaTime, float pScreenHeight) {
    pPhase += pDeltaTime * kTwoPi / 0.8f;
    const float r = 0.012f * pScreenHeight;
    return {true, {-r * std::sin(pPhase), r * std::cos(pPhase)}};
}

// Rubs over one obstacle after another: the working point goes to the obstacle and then moves
// back and forth across it until it is done. An obstacle that does not give way within a while
// is left for later, so one stubborn obstacle cannot hold up the rest.
class RubStrategy : public AutoplayStrategy {
  public:
    explicit RubStrategy(float pGiveUpSeconds) : m_GiveUpSeconds(pGiveUpSeconds) {}

    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        ++m_Frame;
        if (!pSight.toolShown) return {};
        if (pSight.unfinished.empty()) return CircleInPlace(m_Phase, pDeltaTime, pSight.screenSize.y);
        FindEdges(pSight.aimScreen);
        const AutoplayTarget* target = Choose(pSight, pDeltaTime);
        const float h = pSight.screenSize.y;
        const float amplitude = std::clamp(target->screenRadius * 0.6f, 14.0f, 0.03f * h);
        const float maxStep = 0.015f * h;
        oto::Vector2 desired = target->screen;
        // A target beyond the edge the tool cannot pass is worked from the edge: the finger
        // keeps pressing against it, so the tool stays as near as it can get.
        bool atEdge = false;
        if (m_Ceiling && desired.y > *m_Ceiling - 4.0f) {
            desired.y = *m_Ceiling + maxStep;
            atEdge = true;
        }
        if (m_Floor && desired.y < *m_Floor + 4.0f) {
            desired.y = *m_Floor - maxStep;
            atEdge = true;
        }
        if (atEdge || Length(target->screen - pSight.aimScreen) < 3.0f * amplitude) {
            m_Phase += pDeltaTime * kTwoPi / 0.6f;
            desired.x += amplitude * std::sin(m_Phase);
            if (!atEdge) desired.y += 0.35f * amplitude * std::sin(2.0f * m_Phase);
        }
        m_LastMove = KeepMoving(StepTowards(pSight.aimScreen, desired, maxStep), m_Frame);
        m_LastAim = pSight.aimScreen;
        return {true, m_LastMove};
    }

  private:
    // The tool's movement can be bounded on the screen (the spoon may not go deeper than the
    // canal allows): moves up or down that the working point did not follow for a few frames in
    // a row mark an edge, which holds until the point is seen beyond it. (A single frame proves
    // nothing: the first pixels after a press only start the drag.)
    void FindEdges(const oto::Vector2& pAim) {
        if (m_Frame > 1) {
            const float moved = pAim.y - m_LastAim.y;
            m_UpIgnored = (m_LastMove.y > 4.0f && moved < 0.2f * m_LastMove.y) ? m_UpIgnored + 1 : 0;
            m_DownIgnored = (m_LastMove.y < -4.0f && moved > 0.2f * m_LastMove.y) ? m_DownIgnored + 1 : 0;
            if (m_UpIgnored >= 3) m_Ceiling = pAim.y;
            if (m_DownIgnored >= 3) m_Floor = pAim.y;
        }
        if (m_Ceiling && pAim.y > *m_Ceiling + 6.0f) m_Ceiling.reset();
        if (m_Floor && pAim.y < *m_Floor - 6.0f) m_Floor.reset();
    }

    const AutoplayTarget* Choose(const AutoplaySight& pSight, float pDeltaTime) {
        auto current = std::find_if(pSight.unfinished.begin(), pSight.unfinished.end(),
                                    [&](const AutoplayTarget& t) { return t.index == m_Target; });
        if (current != pSight.unfinished.end()) {
            m_OnTarget += pDeltaTime;
            if (m_OnTarget < m_GiveUpSeconds) return &*current;
            m_Skipped.insert(m_Target);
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
        m_Target = best->index;
        m_OnTarget = 0;
        return best;
    }

    float m_GiveUpSeconds;
    std::optional<float> m_Ceiling;
    std::optional<float> m_Floor;
    int m_UpIgnored = 0;
    int m_DownIgnored = 0;
    oto::Vector2 m_LastMove{0, 0};
    oto::Vector2 m_LastAim{0, 0};
    int m_Target = -1;
    float m_OnTarget = 0;
    float m_Phase = 0;
    long m_Frame = 0;
    std::set<int> m_Skipped;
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
    const float l = Length(d);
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
