#include "AutoplayScissorsLaser.h"

#include "AutoplayMoves.h"

#include <algorithm>
#include <cmath>

namespace {

// The blades are drawn slowly through the hair, root by root, as a person combs through it with
// the scissors open: they cut only while they move, and a hair already cut that is still between
// them takes the next cut, so they keep going rather than stop on one hair. Each pass aims a
// little beyond the nearest uncut root. When nothing has been cut for a while (cut hairs are
// still between the blades), the blades are drawn back out of the hair and come in again.
class CutStrategy : public AutoplayStrategy {
  public:
    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        if (!pSight.toolShown) return {};
        const float h = pSight.screenSize.y;
        if (pSight.unfinished.empty()) return CircleInPlace(m_Phase, pDeltaTime, h);
        const float step = std::max(1.5f, 0.0028f * h);
        if (pSight.unfinished.size() != m_Left) {
            m_Left = pSight.unfinished.size();
            m_SinceCut = 0;
        }
        if (m_Escape > 0) {
            m_Escape -= pDeltaTime;
            return {true, Wiggle(StepTowards(pSight.aimScreen, m_EscapeTo, 2.0f * step))};
        }
        if (m_SinceCut > kStuckSeconds && m_Hair >= 0) {
            // Out of the hair, away from the middle of the tufts (shallower along the wall).
            oto::Vector2 middle{0, 0};
            for (const AutoplayTarget& t : pSight.unfinished) middle += t.screen;
            middle /= static_cast<float>(pSight.unfinished.size());
            oto::Vector2 out = pSight.aimScreen - middle;
            const float l = ScreenLength(out);
            out = l > 1.0f ? out / l : oto::Vector2{0, -1};
            m_EscapeTo = pSight.aimScreen + out * (0.12f * h);
            m_Escape = 0.6f;
            m_SinceCut = 0;
            m_Hair = -1;
            return {true, Wiggle(StepTowards(pSight.aimScreen, m_EscapeTo, 2.0f * step))};
        }
        const AutoplayTarget* hair = m_Picker.Pick(pSight, pDeltaTime);
        if (hair == nullptr) return CircleInPlace(m_Phase, pDeltaTime, h);
        // The blades work along the wall: they go through the hair near its root.
        const oto::Vector2 root = pSight.project ? pSight.project(hair->origin + (hair->world - hair->origin) * 0.35f)
                                                 : hair->screen;
        if (hair->index != m_Hair) {
            m_Hair = hair->index;
            const oto::Vector2 d = root - pSight.aimScreen;
            const float l = ScreenLength(d);
            m_Through = l > 1.0f ? root + d * (0.02f * h / l) : root + oto::Vector2{0.02f * h, 0};
        }
        // Time spent among the roots without a cut.
        if (ScreenLength(root - pSight.aimScreen) < 0.04f * h) m_SinceCut += pDeltaTime;
        if (ScreenLength(m_Through - pSight.aimScreen) < 3.0f) {
            // Past it and still uncut: back through it the other way.
            m_Through = root + (root - m_Through);
        }
        return {true, Wiggle(StepTowards(pSight.aimScreen, m_Through, step))};
    }

  private:
    static constexpr float kStuckSeconds = 1.5f;

    // The blades cut only while they move.
    oto::Vector2 Wiggle(oto::Vector2 pMove) {
        if (ScreenLength(pMove) < 0.75f) pMove.x += (++m_Frame % 2 == 0) ? 1.5f : -1.5f;
        return pMove;
    }

    TargetPicker m_Picker{2.0f};
    long m_Frame = 0;
    int m_Hair = -1;
    oto::Vector2 m_Through{0, 0};
    std::size_t m_Left = 0;
    float m_SinceCut = 0;
    float m_Escape = 0;
    oto::Vector2 m_EscapeTo{0, 0};
    float m_Phase = 0;
};

// The beam is swept steadily across the nearest target and past it, then on to the next; the
// targets burn as the beam passes. A target the beam cannot reach from here is left for later.
class SweepStrategy : public AutoplayStrategy {
  public:
    FingerPlan Next(const AutoplaySight& pSight, float pDeltaTime) override {
        if (!pSight.toolShown) return {};
        const float h = pSight.screenSize.y;
        if (pSight.unfinished.empty()) return CircleInPlace(m_Phase, pDeltaTime, h);
        const AutoplayTarget* target = m_Picker.Pick(pSight, pDeltaTime);
        if (target == nullptr) return CircleInPlace(m_Phase, pDeltaTime, h);
        const float step = 0.01f * h;
        // The beam runs straight down the view: the tool has to come over the target, at the
        // tool's own depth.
        oto::Vector2 from = pSight.aimScreen;
        oto::Vector2 to = target->screen;
        if (pSight.project) {
            from = pSight.project(pSight.toolWorld);
            to = pSight.project({target->world.x, target->world.y, pSight.toolWorld.z});
        }
        const oto::Vector2 d = to - from;
        const float l = ScreenLength(d);
        // Through the target rather than onto it: the beam keeps going.
        if (l > 1.0f) to += d * (0.03f * h / l);
        oto::Vector2 move = StepTowards(from, to, step);
        if (ScreenLength(move) < 0.75f) move = {move.x + ((++m_Frame % 2 == 0) ? 2.0f : -2.0f), move.y};
        return {true, move};
    }

  private:
    TargetPicker m_Picker{2.5f};
    long m_Frame = 0;
    float m_Phase = 0;
};

}  // namespace

std::unique_ptr<AutoplayStrategy> ScissorsOrLaserStrategy(ToolType pTool) {
    switch (pTool) {
        case ToolType::Scissors:
            return std::make_unique<CutStrategy>();
        case ToolType::LaserInEar:
        case ToolType::LaserOutEar:
            return std::make_unique<SweepStrategy>();
        default:
            return nullptr;
    }
}
