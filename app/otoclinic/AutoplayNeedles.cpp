#include "AutoplayNeedles.h"

#include "AutoplayMoves.h"

#include <algorithm>
#include <cmath>

namespace {

const AutoplayTarget* Find(const AutoplaySight& pSight, int pIndex) {
    for (const AutoplayTarget& t : pSight.unfinished) {
        if (t.index == pIndex) return &t;
    }
    return nullptr;
}

// The needles only follow moves: a finger about to rest is nudged 2 pixels to the side,
// alternating by the 1/60 s frame of pTime.
oto::Vector2 Nudged(oto::Vector2 pMove, float pTime) {
    if (ScreenLength(pMove) < 1.0f) pMove.x += (static_cast<int>(pTime * 60) % 2 == 0) ? 2.0f : -2.0f;
    return pMove;
}

// The pimple needle. The needle's point goes over the nearest group; once the needle sits on
// it (it snaps onto the group's middle), the finger pulls away steadily, a little farther every
// frame, until the group bursts; then the finger comes up before the next group. A squeeze that
// does not burst the group in a while is let go and taken again.
class PimpleNeedleStrategy : public AutoplayStrategy {
  public:
    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        m_Time += pDeltaTime;
        if (!pSight.toolShown) return {};
        if (m_Time < m_RestUntil) return {};
        if (pSight.unfinished.empty()) return CircleInPlace(m_Phase, pDeltaTime, pSight.screenSize.y);
        const float h = pSight.screenSize.y;
        const AutoplayTarget* held = Find(pSight, m_Held);
        if (m_Held >= 0 && held == nullptr) {
            // Burst: let go for a moment, as a player would before the next one.
            m_Held = -1;
            m_RestUntil = m_Time + 0.35f;
            return {};
        }
        if (held != nullptr) {
            if (m_Time - m_HeldSince > 4.0f) {
                m_Held = -1;
                m_RestUntil = m_Time + 0.3f;
                return {};
            }
            // Away from where the hold began: down the screen and a little sideways, where the
            // finger has the most room; the squeeze only grows while the finger gets farther.
            return {true, oto::Vector2{-0.35f, -0.94f} * (0.0045f * h)};
        }
        const AutoplayTarget* target = NearestTarget(pSight);
        const float gap = ScreenLength(target->screen - pSight.aimScreen);
        if (gap < std::max(4.0f, 0.15f * target->screenRadius)) {
            // The needle sits on the group.
            m_Held = target->index;
            m_HeldSince = m_Time;
            return {true, {0, 0}};
        }
        oto::Vector2 move = StepTowards(pSight.aimScreen, target->screen, 0.015f * h);
        return {true, Nudged(move, m_Time)};
    }

  private:
    float m_Time = 0;
    float m_RestUntil = 0;
    float m_Phase = 0;
    int m_Held = -1;
    float m_HeldSince = 0;
};

// The syringe. It goes onto the nearest pimple; when it has turned onto it (it jumps right onto
// the pimple), the finger comes up while the syringe stabs, then presses and holds still until
// the pimple has shrunk away. A hold that changes nothing is let go and pressed again.
class SyringeStrategy : public AutoplayStrategy {
  public:
    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        m_Time += pDeltaTime;
        if (!pSight.toolShown) return {};
        if (pSight.unfinished.empty()) {
            m_Stabbed = -1;
            if (m_Time < m_RestUntil) return {};
            return CircleInPlace(m_Phase, pDeltaTime, pSight.screenSize.y);
        }
        if (m_Time < m_RestUntil) return {};
        const float h = pSight.screenSize.y;
        if (m_Time < m_AwayUntil) return {true, {0, -0.01f * h}};
        // The pimple the syringe sits on, whichever it took (with two under it, it takes its own
        // pick): the syringe jumps right onto the one it stabs, 0.15 off its middle.
        const AutoplayTarget* at = nullptr;
        for (const AutoplayTarget& t : pSight.unfinished) {
            if (std::abs(glm::length(pSight.toolWorld - t.origin) - 0.15f) < 0.012f) at = &t;
        }
        if (at == nullptr && m_Stabbed >= 0) {
            // Gone (or the syringe has left it): it draws back, then the next one.
            m_Stabbed = -1;
            m_RestUntil = m_Time + 0.4f;
            return {};
        }
        if (at != nullptr) {
            if (at->index != m_Stabbed) {
                m_Stabbed = at->index;
                m_StabbedAt = m_Time;
            }
            const float held = m_Time - m_StabbedAt;
            if (held < 1.0f) return {};  // the stab
            if (held > 6.0f) {
                // Two holds changed nothing: the syringe only lay beside it. It is moved off
                // and brought back.
                m_Stabbed = -1;
                m_AwayUntil = m_Time + 0.3f;
                return {true, {0, -0.01f * h}};
            }
            // Hold still; after a while without result, let go and press again.
            return {std::fmod(held - 1.0f, 2.6f) < 2.3f, {0, 0}};
        }
        const AutoplayTarget* target = NearestTarget(pSight);
        oto::Vector2 move = StepTowards(pSight.aimScreen, target->screen, 0.012f * h);
        if (ScreenLength(target->screen - pSight.aimScreen) < 0.5f * target->screenRadius) {
            // Over it but not yet touching: the trigger meets it as the syringe moves.
            m_Phase += pDeltaTime * kTwoPi / 0.6f;
            move += oto::Vector2{std::sin(m_Phase), std::cos(m_Phase)} * (0.4f * target->screenRadius);
        }
        return {true, Nudged(move, m_Time)};
    }

  private:
    float m_Time = 0;
    float m_RestUntil = 0;
    float m_Phase = 0;
    int m_Stabbed = -1;
    float m_StabbedAt = 0;
    float m_AwayUntil = 0;
};

}  // namespace

std::unique_ptr<AutoplayStrategy> MakeNeedleStrategy(ToolType pTool) {
    if (pTool == ToolType::NeedlePimple) return std::make_unique<PimpleNeedleStrategy>();
    if (pTool == ToolType::NeedleInEar) return std::make_unique<SyringeStrategy>();
    return nullptr;
}
